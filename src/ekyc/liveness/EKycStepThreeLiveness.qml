import QtQuick
import Ekyc

// The face video: the camera behind the oval, guidance until one bare face is in it, the
// countdown, the recording with head-turn guidance and the upload. The state machine lives in
// LivenessScreenController and EKycStepThreeLivenessNotifier; this only lays it out.
EKycPage {
    id: screen
    objectName: "livenessScreen"
    color: Theme.cameraBackground

    readonly property int captureState: EKycStepThreeLivenessNotifier.captureButtonState
    readonly property bool recording: captureState === 2
    readonly property bool busy: captureState === 2 || captureState === 4

    LivenessScreenController {
        id: controller
        screenSize: Qt.size(screen.width, screen.height)
    }

    CameraPreview {
        objectName: "cameraPreview"
        anchors.fill: parent
        visible: controller.isCameraInitialized
        controller: controller.cameraController
    }

    // the oval over the picture while the countdown runs
    Item {
        anchors.fill: parent
        visible: screen.captureState === 5

        EKycIcon {
            objectName: "ovalMask"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            height: width * 740 / 360
            name: "liveness_face_bg.png"
        }
        Text {
            textFormat: Text.PlainText
            objectName: "countDown"
            anchors.centerIn: parent
            text: controller.countDownValue
            color: Theme.textOnColour
            font: Theme.fontCountdown
        }
    }

    EKycStepThreeZoomInOutAnim {
        objectName: "zoomAnimation"
        anchors.horizontalCenter: parent.horizontalCenter
        y: screen.height * 0.27
        visible: !screen.busy
    }

    Rectangle {
        objectName: "switchCameraButton"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 32
        width: 77
        height: 77
        radius: width / 2
        color: Theme.cameraControl
        visible: !screen.busy

        EKycIcon {
            anchors.centerIn: parent
            width: 36
            height: 36
            name: "ic_switch_camera.png"
            opacity: controller.canSwitchCamera ? 1 : 0.4
        }
        MouseArea {
            anchors.fill: parent
            enabled: controller.canSwitchCamera
            Accessible.role: Accessible.Button
            Accessible.name: "Đổi camera"
            onClicked: controller.switchCamera()
        }
    }

    Column {
        x: (screen.width - 294) / 2
        y: 68
        width: 294
        spacing: 12

        Item {
            width: parent.width
            height: 38

            EKycIcon {
                objectName: "closeButton"
                anchors.verticalCenter: parent.verticalCenter
                width: 24
                height: 24
                name: "ic_x.png"
                visible: !screen.recording
                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -10
                    Accessible.role: Accessible.Button
                    Accessible.name: "Đóng"
                    onClicked: controller.close()
                }
            }
            EKycStepThreeRecordingButton {
                objectName: "recordingBadge"
                anchors.right: parent.right
                visible: screen.recording
                secondsLeft: controller.recordSecondsLeft
            }
        }

        Rectangle {
            width: 294
            // two lines of guidance at the usual size; taller when larger text needs more
            height: Math.max(72, livenessMessage.implicitHeight + 16)
            radius: 12
            color: Theme.surface

            Text {
                id: livenessMessage
                objectName: "livenessMessage"
                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 8 }
                text: EKycStepThreeLivenessNotifier.livenessMessage
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                color: Theme.textPrimary
                font: Theme.fontGuidance
            }
        }
    }
}
