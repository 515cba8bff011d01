import QtQuick

// Pointer mark (14 by 10) and the text.
EKycStepFourTitleIconRow {
    icon: "ic_point.png"
    iconWidth: 14
    iconHeight: 10
}
