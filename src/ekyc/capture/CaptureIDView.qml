import QtQuick
import Ekyc

// A partner capture screen: the front or the back of the ID card, on a dark overlay with the
// partner's icons and texts in the host's language.
EKycPage {
    id: screen
    property string side: "front"
    readonly property alias capture: capture
    color: Theme.cameraBackground
    focus: true

    CaptureIDController {
        id: capture
        objectName: "captureController"
        side: screen.side
        screenSize: Qt.size(screen.width, screen.height)
    }

    readonly property string family: capture.isIOS ? Theme.familyPartnerIOS : Theme.familyPartner

    CardCaptureOverlay {
        anchors.fill: parent
        controller: capture.controller
        isCameraInitialized: capture.isCameraInitialized
        cameraMessage: capture.cameraMessage
        canSwitchCamera: capture.canSwitchCamera
        title: capture.title
        instruction: capture.instruction
        isBusy: capture.isLoading || capture.isValidating
        canCapture: capture.canCapture
        showsCapturedPicture: capture.showsCapturedPicture
        capturedPicture: capture.capturedPicture
        isError: capture.isError
        message: capture.message

        overlayColor: Theme.partnerCaptureOverlay
        titleColor: Theme.textOnColour
        instructionColor: Theme.textOnColour
        titleFont: Qt.font({family: screen.family, weight: Font.Medium, pixelSize: Theme.px(16)})
        instructionFont: Qt.font({family: screen.family, weight: Font.Medium, pixelSize: Theme.px(14)})
        backIcon: "ic_back_capture.png"
        captureIcon: "ic_capture_green.png"
        switchIcon: "ic_switch_camera_white.png"
        backName: AppConfig.texts.back
        captureName: AppConfig.texts.take_picture
        switchName: AppConfig.texts.switch_camera
        messageFill: Theme.partnerCaptureMessageFill
        messageBorder: Theme.partnerCaptureMessageFill

        onBack: capture.onBackPressed()
        onCapture: capture.takePicture()
        onSwitchCamera: capture.switchCamera()
    }
}
