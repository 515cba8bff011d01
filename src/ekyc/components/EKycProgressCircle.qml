import QtQuick
import QtQuick.Shapes
import Ekyc

// A small spinning progress circle (the busy state of buttons and links).
Item {
    id: root
    property color color: Theme.hint
    property real lineWidth: 2.5
    property bool running: visible

    implicitWidth: 22
    implicitHeight: 22

    Shape {
        id: arc
        anchors.fill: parent
        ShapePath {
            strokeColor: root.color
            strokeWidth: root.lineWidth
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: root.width / 2
                centerY: root.height / 2
                radiusX: (root.width - root.lineWidth) / 2
                radiusY: (root.height - root.lineWidth) / 2
                startAngle: 0
                sweepAngle: 270
            }
        }
        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 900
            loops: Animation.Infinite
            running: root.running
        }
    }
}
