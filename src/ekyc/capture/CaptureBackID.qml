import QtQuick
import Ekyc

// "/capture_back_id": the back of the ID card, opened in place of the front.
CaptureIDView {
    objectName: "captureBackIdScreen"
    side: "back"
}
