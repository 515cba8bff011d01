import QtQuick
import Ekyc

// A summary line: the grey label, a gap of 8 and the value, as wide as the wider of the two;
// both wrap within `wrapWidth` when it is set.
Column {
    id: root
    property string label
    property string value
    property color valueColor: Theme.textPrimary
    // a value that warns (in the error colour) is announced as an alert
    property bool valueIsAlert: false
    property real wrapWidth: 0

    spacing: 8

    Text {
        textFormat: Text.PlainText
        objectName: "label"
        width: root.wrapWidth > 0 ? Math.min(implicitWidth, root.wrapWidth) : implicitWidth
        wrapMode: Text.Wrap
        text: root.label
        color: Theme.hint
        font: Theme.fontBody
    }
    Text {
        objectName: "value"
        width: root.wrapWidth > 0 ? Math.min(implicitWidth, root.wrapWidth) : implicitWidth
        wrapMode: Text.Wrap
        text: root.value
        textFormat: Text.PlainText
        color: root.valueColor
        Accessible.role: root.valueIsAlert ? Accessible.AlertMessage : Accessible.StaticText
        Accessible.name: text
        font: Theme.fontBody
    }
}
