import QtQuick
import Ekyc

// "Chọn" on an offered number: brand colour while enabled; translucent grey and deaf otherwise.
Rectangle {
    id: root
    property bool isEnabled: true
    signal tap()
    implicitWidth: 64
    implicitHeight: 30
    radius: 6
    color: isEnabled ? Theme.host : Theme.disabledFill
    Text {
        anchors.centerIn: parent
        text: "Chọn"
        color: Theme.textOnColour
        font: Theme.fontEmphasisSmall
    }
    Accessible.role: Accessible.Button
    Accessible.name: "Chọn"
    MouseArea {
        anchors.fill: parent
        onClicked: if (root.isEnabled) root.tap()
    }
}
