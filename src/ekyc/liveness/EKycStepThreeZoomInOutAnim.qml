import QtQuick
import Ekyc

// The face guide that pulses over the camera picture: between 70 % and full size, 700 ms each way.
EKycIcon {
    name: "zoom_in_zoom_out.png"
    width: 120
    height: 120

    SequentialAnimation on scale {
        loops: Animation.Infinite
        running: visible
        NumberAnimation { from: 0.7; to: 1; duration: 700; easing.type: Easing.OutCubic }
        NumberAnimation { from: 1; to: 0.7; duration: 700; easing.type: Easing.OutCubic }
    }
}
