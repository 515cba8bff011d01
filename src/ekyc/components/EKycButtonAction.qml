import QtQuick
import Ekyc

// The primary button: theme-coloured while enabled, pale while not; a press reaches `pressed`
// (handler onPressed) only when it is enabled and not busy. While busy a grey progress circle
// replaces the label.
Rectangle {
    id: root
    property string text
    property bool isEnabled: true
    property bool isLoading: false
    readonly property bool acceptsPress: isEnabled && !isLoading

    signal pressed()

    implicitWidth: Math.max(label.implicitWidth, spinner.width) + 2 * 12
    implicitHeight: Math.max(label.implicitHeight, spinner.height) + 2 * 12
    radius: 8
    color: isEnabled ? AppConfig.getColor : "#4CC4C4C4"
    border.color: "#FFC4C4C4"
    border.width: 1

    Accessible.role: Accessible.Button
    Accessible.name: text

    Text {
        id: label
        objectName: "label"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, root.width - 24)
        visible: !root.isLoading
        text: root.text
        color: "#FFFFFF"
        font.family: "svn_gilroy_semibold"
        font.pixelSize: 16
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
    }

    EKycProgressCircle {
        id: spinner
        objectName: "progress"
        anchors.centerIn: parent
        width: 22
        height: 22
        visible: root.isLoading
        color: "#A7ADB2"
    }

    // press feedback
    Rectangle {
        anchors.fill: parent
        radius: parent.radius
        color: "#FFFFFF"
        opacity: mouse.pressed && root.acceptsPress ? 0.18 : 0
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        cursorShape: root.acceptsPress ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: if (root.acceptsPress) root.pressed()
    }
}
