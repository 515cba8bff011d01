import QtQuick
import Ekyc

// A step-three capture screen: the front ("3.1") or the back ("3.2") of the ID card.
EKycPage {
    id: screen
    property string side: "front"
    readonly property bool front: side === "front"
    color: Theme.cameraBackground

    StepThreeCaptureController {
        id: capture
        objectName: "captureController"
        side: screen.side
        screenSize: Qt.size(screen.width, screen.height)
    }

    CardCaptureOverlay {
        anchors.fill: parent
        controller: capture.controller
        isCameraInitialized: capture.isCameraInitialized
        cameraMessage: capture.cameraMessage
        canSwitchCamera: capture.canSwitchCamera
        title: screen.front ? "3.1   Chụp mặt trước CMND/ CCCD" : "3.2   Chụp mặt sau CMND/ CCCD"
        instruction: screen.front ? "Đưa mặt trước CMND/ CCCD của bạn lên trước camera và bấm chụp"
                                  : "Đưa mặt sau CMND/ CCCD của bạn lên trước camera và bấm chụp"
        isBusy: EKycStepThreeNotifier.isLoading || capture.isValidating
        canCapture: capture.canCapture
        showsCapturedPicture: screen.front ? EKycStepThreeNotifier.isCapturedFrontImage : EKycStepThreeNotifier.isCapturedBackImage
        capturedPicture: screen.front ? EKycStepThreeNotifier.capturedFrontImage : EKycStepThreeNotifier.capturedBackImage
        isError: screen.front ? EKycStepThreeNotifier.isCaptureFrontCameraError : EKycStepThreeNotifier.isCaptureBackCameraError
        message: screen.front ? EKycStepThreeNotifier.captureFrontCameraErrorMessage
                              : EKycStepThreeNotifier.captureBackCameraErrorMessage
        onBack: capture.onBackPressed()
        onCapture: capture.takePicture()
        onSwitchCamera: capture.switchCamera()
    }
}
