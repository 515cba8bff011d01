import QtQuick
import Ekyc

// Shared shape of the step-four title rows: a picture, a gap of 8 and the text, with an
// optional italic note after it. The text and the note wrap within the row's width (the note
// goes to the next line when it does not fit beside the text).
Row {
    id: root
    property string icon
    property real iconWidth: 16
    property real iconHeight: 16
    property string text
    property string note

    spacing: 8

    EKycIcon {
        anchors.verticalCenter: parent.verticalCenter
        width: root.iconWidth
        height: root.iconHeight
        name: root.icon
    }
    Flow {
        id: words
        anchors.verticalCenter: parent.verticalCenter
        width: root.width > 0 ? root.width - root.iconWidth - root.spacing : implicitWidth
        EKycMediumText {
            objectName: "text"
            width: Math.min(implicitWidth, words.width)
            text: root.text
            fontSize: 14
        }
        EKycMediumText {
            objectName: "note"
            width: Math.min(implicitWidth, words.width)
            visible: root.note !== ""
            text: root.note
            fontSize: 14
            fontStyle: "italic"
        }
    }
}
