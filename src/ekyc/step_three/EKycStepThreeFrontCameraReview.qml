import QtQuick
import Ekyc

// "/step_three_front_camera_review": name, ID number and birth date read from the front.
StepThreeReviewView {
    objectName: "frontReviewScreen"
    title: "Xác nhận thông tin mặt trước CMND/ CCCD"
    picture: EKycStepThreeNotifier.reviewFrontImage
    rows: [
        { label: "Họ và tên", value: EKycStepThreeNotifier.frontName },
        { label: "Số CMND/ CCCD", value: EKycStepThreeNotifier.frontPid },
        { label: "Ngày sinh", value: EKycStepThreeNotifier.frontDob }
    ]
    onRetake: EKycStepThreeNotifier.retakeFront()
    onConfirm: EKycStepThreeNotifier.confirmFront()
}
