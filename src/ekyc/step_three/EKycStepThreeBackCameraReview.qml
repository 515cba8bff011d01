import QtQuick
import Ekyc

// "/step_three_back_camera_review": issue date, expiry date (read from the front; an old ID card
// has none) and place of issue.
StepThreeReviewView {
    objectName: "backReviewScreen"
    title: "Xác nhận thông tin mặt sau CMND/ CCCD"
    picture: EKycStepThreeNotifier.reviewBackImage
    rows: {
        const list = [{ label: "Ngày cấp", value: EKycStepThreeNotifier.backIssueDate }]
        if (EKycStepThreeNotifier.showsExpiryDate)
            list.push({ label: "Ngày hết hạn", value: EKycStepThreeNotifier.frontDoe })
        list.push({ label: "Nơi cấp", value: EKycStepThreeNotifier.backIssueLoc, place: true })
        return list
    }
    onRetake: EKycStepThreeNotifier.retakeBack()
    onConfirm: EKycStepThreeNotifier.confirmBack()
}
