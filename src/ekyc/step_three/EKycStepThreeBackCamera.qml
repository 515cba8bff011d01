import QtQuick
import Ekyc

// "/step_three_back_camera": the back of the ID card.
StepThreeCaptureView {
    objectName: "backCameraScreen"
    side: "back"
}
