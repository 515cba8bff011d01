import QtQuick
import QtQuick.Window
import Ekyc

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
        color: Theme.hint
        font: Theme.fontBody
    }
    Text {
        objectName: "value"
        width: root.width
        text: root.value
        textFormat: Text.PlainText
        color: Theme.textPrimary
        font: Theme.fontBody
        wrapMode: Text.Wrap
    }
}
