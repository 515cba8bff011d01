import QtQuick
import Ekyc

// An ID-card capture screen's face: the live camera picture under an overlay with the card
// window; above the window the title with the back icon and the instruction, below it the message
// box, the capture control (a progress circle while busy) and the switch-camera icon. The screens
// give the texts, the colours and icons of their look, and the state to show.
Item {
    id: root

    property var controller: null            // the CameraController whose picture is shown
    property bool isCameraInitialized: false
    property string cameraMessage: ""         // why the preview stays black
    property string title: ""
    property string instruction: ""
    property bool isBusy: false               // the capture control turns into a progress circle
    property bool canCapture: true            // else the capture control looks disabled
    property bool showsCapturedPicture: false // the window shows the picture instead of the frame
    property var capturedPicture              // QImage
    property bool isError: false
    property string message: ""
    property bool canSwitchCamera: true

    property color overlayColor: Theme.surface
    property color titleColor: Theme.textPrimary
    property color instructionColor: Theme.textSecondary
    property string backIcon: "ic_back.png"
    property string captureIcon: "ic_capture.png"
    property string switchIcon: "ic_switch_camera.png"
    property color messageFill: Theme.captureMessageFill
    property color messageBorder: Theme.surface
    property font titleFont: Theme.fontStepTitle
    property font instructionFont: Theme.fontBody
    // the controls' names a screen reader reads (the partner screens give them in their language)
    property string backName: "Quay lại"
    property string captureName: "Chụp ảnh"
    property string switchName: "Đổi camera"

    signal back()
    signal capture()
    signal switchCamera()

    readonly property int windowTop: 200
    readonly property int windowHeight: 228

    Rectangle {
        anchors.fill: parent
        color: Theme.cameraBackground
    }

    CameraPreview {
        objectName: "cameraPreview"
        anchors.fill: parent
        visible: root.isCameraInitialized
        controller: root.controller
    }

    // the overlay: everything but the card window
    Rectangle {
        id: topPanel
        width: parent.width
        height: root.windowTop
        color: root.overlayColor

        EKycIcon {
            objectName: "captureBackIcon"
            x: 16
            y: 56
            width: 24
            height: 24
            name: root.backIcon
            MouseArea {
                anchors.fill: parent
                anchors.margins: -10
                Accessible.role: Accessible.Button
                Accessible.name: root.backName
                onClicked: root.back()
            }
        }

        Column {
            x: 48
            y: 56
            width: parent.width - 96
            spacing: 12

            Text {
                textFormat: Text.PlainText
                objectName: "captureTitle"
                width: parent.width
                text: root.title
                color: root.titleColor
                font: root.titleFont
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
            Text {
                textFormat: Text.PlainText
                objectName: "captureInstruction"
                width: parent.width
                text: root.instruction
                color: root.instructionColor
                font: root.instructionFont
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
        }
    }

    Rectangle {
        y: root.windowTop
        width: 16
        height: root.windowHeight
        color: root.overlayColor
    }
    Rectangle {
        x: parent.width - 16
        y: root.windowTop
        width: 16
        height: root.windowHeight
        color: root.overlayColor
    }

    Item {
        id: cardWindow
        objectName: "cardWindow"
        x: 16
        y: root.windowTop
        width: parent.width - 32
        height: root.windowHeight

        EKycIcon {
            anchors.fill: parent
            visible: !root.showsCapturedPicture
            name: "camera_temp.png"
            fillMode: Image.Stretch
        }
        Picture {
            objectName: "capturedPicture"
            anchors.fill: parent
            visible: root.showsCapturedPicture
            image: root.capturedPicture
        }
        Text {
            textFormat: Text.PlainText
            objectName: "cameraMessage"
            anchors.centerIn: parent
            width: parent.width - 32
            visible: root.cameraMessage !== "" && !root.showsCapturedPicture
            text: root.cameraMessage
            color: Theme.textOnColour
            font: Theme.fontBody
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
    }

    Rectangle {
        y: root.windowTop + root.windowHeight
        width: parent.width
        height: parent.height - y
        color: root.overlayColor

        Column {
            y: 16
            width: parent.width

            Item {
                x: 16
                width: parent.width - 32
                height: root.isError ? messageBox.height : 34

                Rectangle {
                    id: messageBox
                    objectName: "messageBox"
                    visible: root.isError
                    width: parent.width
                    height: messageText.implicitHeight + 16
                    radius: 4
                    color: root.messageFill
                    border.color: root.messageBorder
                    Text {
                        textFormat: Text.PlainText
                        id: messageText
                        objectName: "messageText"
                        anchors.centerIn: parent
                        width: parent.width - 24
                        text: root.message
                        color: Theme.captureMessage
                        font: Theme.fontBody
                        Accessible.role: Accessible.AlertMessage
                        Accessible.name: text
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                    }
                }
            }

            Item { width: 1; height: 80 }

            Row {
                Item { width: root.width * 0.5 - 40; height: 80 }
                Item {
                    width: 80
                    height: 80
                    EKycIcon {
                        objectName: "captureButton"
                        anchors.fill: parent
                        visible: !root.isBusy
                        enabled: root.canCapture
                        opacity: enabled ? 1 : 0.4
                        name: root.captureIcon
                        MouseArea {
                            anchors.fill: parent
                            Accessible.role: Accessible.Button
                            Accessible.name: root.captureName
                            onClicked: root.capture()
                        }
                    }
                    EKycProgressCircle {
                        objectName: "captureProgress"
                        anchors.fill: parent
                        visible: root.isBusy
                        lineWidth: 4
                        color: Theme.host
                    }
                }
                Item {
                    width: root.width * 0.5 - 40
                    height: 80
                    EKycIcon {
                        objectName: "switchCameraButton"
                        anchors.centerIn: parent
                        width: 24
                        height: 24
                        name: root.switchIcon
                        opacity: root.canSwitchCamera ? 1 : 0.4
                        MouseArea {
                            anchors.fill: parent
                            anchors.margins: -12
                            enabled: root.canSwitchCamera
                            Accessible.role: Accessible.Button
                            Accessible.name: root.switchName
                            onClicked: root.switchCamera()
                        }
                    }
                }
            }
        }
    }
}
