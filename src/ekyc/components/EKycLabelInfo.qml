import QtQuick

// A summary line: the grey label, a gap of 8 and the value, as wide as the wider of the two.
Column {
    id: root
    property string label
    property string value
    property color valueColor: "#2B343D"

    spacing: 8

    Text {
        objectName: "label"
        text: root.label
        color: "#A7ADB2"
        font.family: "svn_gilroy_medium"
        font.pixelSize: 14
    }
    Text {
        objectName: "value"
        text: root.value
        textFormat: Text.PlainText
        color: root.valueColor
        font.family: "svn_gilroy_medium"
        font.pixelSize: 14
    }
}
