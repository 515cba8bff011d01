import QtQuick
import Ekyc

// "/step_three_front_camera": the front of the ID card.
StepThreeCaptureView {
    objectName: "frontCameraScreen"
    side: "front"
}
