import QtQuick
import Ekyc

// The red badge shown while the face video records: a dot and "REC", and the seconds left.
Rectangle {
    id: badge
    property int secondsLeft: 7

    width: 94
    height: 38
    radius: 8
    color: Theme.recording

    Row {
        anchors.centerIn: parent
        spacing: 6

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 14
            height: 14
            radius: 2
            color: Theme.textOnColour
            Rectangle {
                anchors.centerIn: parent
                width: 8
                height: 8
                radius: 4
                color: Theme.recording
            }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            Text {
                text: "REC"
                color: Theme.textOnColour
                font: Theme.fontFootnote
            }
            Text {
                textFormat: Text.PlainText
                objectName: "recordTime"
                text: "00:0" + badge.secondsLeft
                color: Theme.textOnColour
                font: Theme.fontEmphasisSmall
            }
        }
    }
}
