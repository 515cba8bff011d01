import QtQuick
import Ekyc

// The secondary button: translucent white with a grey outline and grey label. Every press
// reaches `pressed`; `isEnabled` is kept for the screens' symmetry with EKycButtonAction and
// changes nothing.
Rectangle {
    id: root
    property string text
    property bool isEnabled: true

    signal pressed()

    implicitWidth: label.implicitWidth + 2 * 12
    implicitHeight: label.implicitHeight + 2 * 12
    radius: 8
    color: Theme.surfaceTranslucent
    border.color: Theme.outline
    border.width: 1

    Accessible.role: Accessible.Button
    Accessible.name: text

    Text {
        textFormat: Text.PlainText
        id: label
        anchors.centerIn: parent
        width: Math.min(implicitWidth, root.width - 24)
        text: root.text
        color: Theme.outline
        font: Theme.fontButton
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
    }

    Rectangle {
        anchors.fill: parent
        radius: parent.radius
        color: Theme.textPrimary
        opacity: mouse.pressed ? 0.06 : 0
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.pressed()
    }
}
