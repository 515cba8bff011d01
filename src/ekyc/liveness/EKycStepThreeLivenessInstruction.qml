import QtQuick
import Ekyc

// Step 3.3, before the face video: what the customer should do, and "Bắt đầu".
EKycPage {
    id: screen
    objectName: "livenessInstructionScreen"

    // a tap elsewhere takes the keyboard focus away
    MouseArea {
        anchors.fill: parent
        Accessible.ignored: true   // a tap beside the fields hides the keyboard
        onClicked: screen.forceActiveFocus()
    }

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            width: screen.width
            spacing: 0

            EKycBanner { width: parent.width }

            Item { width: 1; height: 16 }

            EKycStepIndicator {
                objectName: "stepIndicator"
                width: parent.width
                currentStep: 3
                onBack: EKycStepThreeLivenessNotifier.backToStepThree()
            }

            Item { width: 1; height: 24 }

            Column {
                x: 16
                width: parent.width - 32
                spacing: 16

                Text {
                    objectName: "livenessTitle"
                    width: parent.width
                    text: "3.3   Quay Video"
                    color: Theme.textPrimary
                    font: Theme.fontSectionTitle
                }

                AnimatedImage {
                    objectName: "instructionPicture"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 300
                    height: implicitWidth > 0 ? 300 * implicitHeight / implicitWidth : 300
                    source: "qrc:/assets/images/liveness_instruction.gif"
                    fillMode: Image.PreserveAspectFit
                    playing: true
                }

                Text {
                    width: parent.width
                    text: "Để thông tin nhận diện được chính xác bạn vui lòng đảm bảo"
                    wrapMode: Text.Wrap
                    color: Theme.textPrimary
                    font: Theme.fontEmphasisLarge
                }

                Text {
                    objectName: "instructionList"
                    width: parent.width
                    text: "1. Nhìn thẳng camera và cử động nhẹ\n2. Không đeo kính, khẩu trang để đạt kết quả tốt nhất"
                    wrapMode: Text.Wrap
                    lineHeight: 1.3
                    color: Theme.textSecondary
                    font: Theme.fontBody
                }

                Text {
                    width: parent.width
                    textFormat: Text.StyledText
                    text: "Nhấn <b>Bắt đầu</b> thực hiện việc xác thực thông tin"
                    wrapMode: Text.Wrap
                    color: Theme.textPrimary
                    font: Theme.fontBody
                }

                EKycButtonAction {
                    objectName: "startButton"
                    width: parent.width
                    text: "Bắt đầu"
                    isEnabled: true
                    onPressed: EKycStepThreeLivenessNotifier.startRecordingScreen()
                }
            }
        }
    }
}
