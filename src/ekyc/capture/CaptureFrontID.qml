import QtQuick
import Ekyc

// "/capture_front_id": the front of the ID card; the system back leaves the capture.
CaptureIDView {
    objectName: "captureFrontIdScreen"
    side: "front"
    Keys.onBackPressed: (event) => { capture.onWillPop(); event.accepted = false }
}
