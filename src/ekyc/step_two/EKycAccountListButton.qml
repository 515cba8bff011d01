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
    color: isEnabled ? AppConfig.getColor : "#4CC4C4C4"
    Text {
        anchors.centerIn: parent
        text: "Chọn"
        color: "#FFFFFF"
        font.family: "svn_gilroy_semibold"
        font.pixelSize: 13
    }
    MouseArea {
        anchors.fill: parent
        onClicked: if (root.isEnabled) root.tap()
    }
}
