import QtQuick
import Ekyc

// Step 3.3, before the face video: what the customer should do, and "Bắt đầu".
Rectangle {
    id: screen
    objectName: "livenessInstructionScreen"
    color: "white"

    // a tap elsewhere takes the keyboard focus away
    MouseArea {
        anchors.fill: parent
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
                    color: "#2B343D"
                    font.family: "svn_gilroy_bold"
                    font.bold: true
                    font.pixelSize: 18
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
                    color: "#2B343D"
                    font.family: "svn_gilroy_semibold"
                    font.pixelSize: 15
                }

                Text {
                    objectName: "instructionList"
                    width: parent.width
                    text: "1. Nhìn thẳng camera và cử động nhẹ\n2. Không đeo kính, khẩu trang để đạt kết quả tốt nhất"
                    wrapMode: Text.Wrap
                    lineHeight: 1.3
                    color: "#6D767E"
                    font.family: "svn_gilroy_medium"
                    font.pixelSize: 14
                }

                Text {
                    width: parent.width
                    textFormat: Text.StyledText
                    text: "Nhấn <b>Bắt đầu</b> thực hiện việc xác thực thông tin"
                    wrapMode: Text.Wrap
                    color: "#2B343D"
                    font.family: "svn_gilroy_medium"
                    font.pixelSize: 14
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
