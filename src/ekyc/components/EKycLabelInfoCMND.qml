import QtQuick
import QtQuick.Window

// The "Nơi cấp" summary line of the ID card, in a box as wide as the screen less 96.
Column {
    id: root
    property string value
    property real screenWidth: Window.width > 0 ? Window.width : 360

    width: screenWidth - 96
    spacing: 8

    Text {
        objectName: "label"
        width: root.width
        text: "Nơi cấp"
        color: "#A7ADB2"
        font.family: "svn_gilroy_medium"
        font.pixelSize: 14
    }
    Text {
        objectName: "value"
        width: root.width
        text: root.value
        textFormat: Text.PlainText
        color: "#2B343D"
        font.family: "svn_gilroy_medium"
        font.pixelSize: 14
        wrapMode: Text.Wrap
    }
}
