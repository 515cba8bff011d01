import QtQuick
import Ekyc

// A length-group button that is not selected: white with a grey border and grey label.
Rectangle {
    id: root
    property string text
    signal tap()
    implicitWidth: label.implicitWidth + 24
    implicitHeight: 32
    radius: 16
    color: Theme.surface
    border.color: Theme.outline
    border.width: 1
    Text {
        textFormat: Text.PlainText
        id: label
        anchors.centerIn: parent
        text: root.text
        color: Theme.textSecondary
        font: Theme.fontBodySmall
    }
    Accessible.role: Accessible.Button
    Accessible.name: root.text
    MouseArea { anchors.fill: parent; onClicked: root.tap() }
}
