import QtQuick
import Ekyc

// Shared shape of the step-four title rows: a picture, a gap of 8 and the text, with an
// optional italic note after it.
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
    Row {
        anchors.verticalCenter: parent.verticalCenter
        EKycMediumText {
            objectName: "text"
            text: root.text
            fontSize: 14
        }
        EKycMediumText {
            objectName: "note"
            visible: root.note !== ""
            text: root.note
            fontSize: 14
            fontStyle: "italic"
        }
    }
}
