import QtQuick
import Ekyc

// The small outlined "Chi tiết" button in the theme colour. Every press reaches `pressed`.
// No padding around the label; the button keeps the usual minimum touch size (64 by 36).
Rectangle {
    id: root
    property string text
    property bool isEnabled: true

    signal pressed()

    implicitWidth: Math.max(64, label.implicitWidth)
    implicitHeight: Math.max(36, label.implicitHeight)
    radius: 8
    color: Theme.surfaceTranslucent
    border.color: Theme.host
    border.width: 1

    Accessible.role: Accessible.Button
    Accessible.name: label.text

    Text {
        id: label
        anchors.centerIn: parent
        text: "Chi tiết"
        color: Theme.host
        font: Theme.fontEmphasis
    }

    Rectangle {
        anchors.fill: parent
        radius: parent.radius
        color: Theme.host
        opacity: mouse.pressed ? 0.1 : 0
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.pressed()
    }
}
