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
    color: isEnabled ? Theme.host : Theme.disabledFill
    border.color: Theme.outline
    border.width: 1

    Accessible.role: Accessible.Button
    Accessible.name: text
    // disabled for a screen reader too, not only pale; a busy button stays enabled and deaf
    enabled: isEnabled

    Text {
        textFormat: Text.PlainText
        id: label
        objectName: "label"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, root.width - 24)
        visible: !root.isLoading
        text: root.text
        color: Theme.textOnColour
        font: Theme.fontButton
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
        color: Theme.hint
    }

    // press feedback
    Rectangle {
        anchors.fill: parent
        radius: parent.radius
        color: Theme.surface
        opacity: mouse.pressed && root.acceptsPress ? 0.18 : 0
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        cursorShape: root.acceptsPress ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: if (root.acceptsPress) root.pressed()
    }
}
