import QtQuick

// House icon, the text, then the note in italics.
EKycStepFourTitleIconRow {
    icon: "ic_home.png"
}
