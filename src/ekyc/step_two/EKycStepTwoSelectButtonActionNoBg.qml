import QtQuick

// A length-group button that is not selected: white with a grey border and grey label.
Rectangle {
    id: root
    property string text
    signal tap()
    implicitWidth: label.implicitWidth + 24
    implicitHeight: 32
    radius: 16
    color: "#FFFFFF"
    border.color: "#C4C4C4"
    border.width: 1
    Text {
        id: label
        anchors.centerIn: parent
        text: root.text
        color: "#6D767E"
        font.family: "svn_gilroy_medium"
        font.pixelSize: 13
    }
    MouseArea { anchors.fill: parent; onClicked: root.tap() }
}
