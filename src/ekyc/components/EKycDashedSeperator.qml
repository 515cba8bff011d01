import QtQuick
import Ekyc

// A horizontal dashed line across the available width: floor(width / 10) dashes, 5 by 1,
// spread evenly from the start to the end.
Item {
    id: root
    readonly property int dashCount: Math.max(0, Math.floor(width / 10))

    implicitHeight: 1

    Repeater {
        model: root.dashCount
        Rectangle {
            required property int index
            x: root.dashCount > 1 ? index * (root.width - width) / (root.dashCount - 1) : 0
            width: 5
            height: 1
            color: Theme.dashedLine
        }
    }
}
