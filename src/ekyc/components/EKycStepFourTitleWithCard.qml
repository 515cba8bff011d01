import QtQuick

// Card icon and "Thông tin kích hoạt thẻ".
EKycStepFourTitleIconRow {
    icon: "ic_credit_card.png"
    text: "Thông tin kích hoạt thẻ"
}
