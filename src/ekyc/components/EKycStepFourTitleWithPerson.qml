import QtQuick

// Person icon and "NGƯỜI GIỚI THIỆU".
EKycStepFourTitleIconRow {
    icon: "ic_person.png"
    text: "NGƯỜI GIỚI THIỆU"
}
