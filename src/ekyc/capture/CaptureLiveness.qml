import QtQuick
import Ekyc

// "/capture_liveness": the face video for a partner bank. The customer records with the record
// control once the face is acceptable; the state machine lives in CaptureLivenessController and
// CaptureLivenessNotifier, this only lays it out.
EKycPage {
    id: screen
    objectName: "captureLivenessScreen"
    color: Theme.cameraBackground
    focus: true
    Keys.onBackPressed: (event) => { controller.onWillPop(); event.accepted = false }

    readonly property int captureState: CaptureLivenessNotifier.captureButtonState

    CaptureLivenessController {
        id: controller
        objectName: "livenessController"
        screenSize: Qt.size(screen.width, screen.height)
    }

    CameraPreview {
        objectName: "cameraPreview"
        anchors.fill: parent
        visible: controller.isCameraInitialized
        controller: controller.cameraController
    }

    Column {
        x: (screen.width - 296) / 2
        y: 68
        width: 296
        spacing: 12

        EKycIcon {
            objectName: "closeButton"
            width: 24
            height: 24
            name: "ic_x.png"
            MouseArea {
                anchors.fill: parent
                anchors.margins: -10
                Accessible.role: Accessible.Button
                Accessible.name: AppConfig.texts.close
                onClicked: controller.close()
            }
        }

        Item {
            width: 296
            height: 105
            EKycIcon {
                anchors.fill: parent
                name: "bg_liveness_msg.png"
                fillMode: Image.Stretch
            }
            Row {
                anchors.verticalCenter: parent.verticalCenter
                x: 12
                spacing: 8
                EKycIcon {
                    width: 78
                    height: 78
                    name: "ic_liveness_avatar_1.png"
                }
                Text {
                    objectName: "livenessMessage"
                    width: 296 - 78 - 32
                    anchors.verticalCenter: parent.verticalCenter
                    text: CaptureLivenessNotifier.livenessMessage
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Theme.textPrimary
                    font: Theme.fontBody
                }
            }
        }
    }

    Column {
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 32
        width: parent.width
        spacing: 8

        Text {
            textFormat: Text.PlainText
            objectName: "recordTime"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "00:0" + controller.recordSecondsLeft
            color: Theme.textOnColour
            font: Theme.fontBody
        }

        Row {
            Item { width: screen.width * 0.5 - 40; height: 80 }
            Item {
                width: 80
                height: 80
                EKycIcon {
                    objectName: "recordButton"
                    anchors.fill: parent
                    visible: screen.captureState !== 4
                    name: screen.captureState === 1 ? "ic_capture.png" : "ic_capture_disabled.png"
                    MouseArea {
                        anchors.fill: parent
                        Accessible.role: Accessible.Button
                        Accessible.name: AppConfig.texts.record_video
                        onClicked: controller.record()
                    }
                }
                EKycProgressCircle {
                    objectName: "recordProgress"
                    anchors.fill: parent
                    visible: screen.captureState === 4
                    lineWidth: 4
                    color: Theme.host
                }
            }
            Item {
                width: screen.width * 0.5 - 40
                height: 80
                EKycIcon {
                    objectName: "switchCameraButton"
                    anchors.centerIn: parent
                    width: 24
                    height: 24
                    name: "ic_switch_camera.png"
                    opacity: controller.canSwitchCamera ? 1 : 0.4
                    MouseArea {
                        anchors.fill: parent
                        anchors.margins: -12
                        enabled: controller.canSwitchCamera
                        Accessible.role: Accessible.Button
                        Accessible.name: AppConfig.texts.switch_camera
                        onClicked: controller.switchCamera()
                    }
                }
            }
        }
    }
}
