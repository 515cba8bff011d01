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
    color: AppConfig.getColor
    Text {
        id: label
        anchors.centerIn: parent
        text: root.text
        color: "#FFFFFF"
        font.family: "svn_gilroy_semibold"
        font.pixelSize: 13
    }
    MouseArea { anchors.fill: parent; onClicked: root.tap() }
}
