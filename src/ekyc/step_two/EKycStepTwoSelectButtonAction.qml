import QtQuick
import Ekyc

// The selected length-group button: filled in the brand colour, white label.
Rectangle {
    id: root
    property string text
    signal tap()
    implicitWidth: label.implicitWidth + 24
    implicitHeight: 32
    radius: 16
    color: Theme.host
    Text {
        textFormat: Text.PlainText
        id: label
        anchors.centerIn: parent
        text: root.text
        color: Theme.textOnColour
        font: Theme.fontEmphasisSmall
    }
    Accessible.role: Accessible.Button
    Accessible.name: root.text
    MouseArea { anchors.fill: parent; onClicked: root.tap() }
}
