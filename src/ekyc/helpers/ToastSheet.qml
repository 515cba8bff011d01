import QtQuick
import Ekyc

// A toast: the message in a rounded box near the bottom of the screen. Tapping outside it or
// swiping it down closes it early.
Item {
    id: sheet
    property string message
    property bool error: false
    objectName: "toastSheet"

    MouseArea {
        anchors.fill: parent
        Accessible.ignored: true   // a tap outside the message, not a control
        onClicked: ModuleNavigator.dismissTop()
    }

    Item {
        id: band
        height: 100
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom
                  leftMargin: 30; rightMargin: 30; bottomMargin: 50 }

        Rectangle {
            id: box
            anchors.centerIn: parent
            width: Math.min(band.width, label.implicitWidth + 32)
            height: label.height + 28
            radius: 10
            color: sheet.error ? Theme.toastError : Theme.toast

            Text {
                id: label
                objectName: "toastText"
                // read out when it appears, as the platform's announcements are
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
                anchors.centerIn: parent
                width: Math.min(implicitWidth, band.width - 32)
                text: sheet.message
                textFormat: Text.PlainText
                color: Theme.textOnColour
                font: Theme.fontMessage
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }

            DragHandler {
                target: null
                yAxis.enabled: true
                xAxis.enabled: false
                onActiveChanged: if (!active && centroid.scenePosition.y - centroid.scenePressPosition.y > 30)
                                     ModuleNavigator.dismissTop()
            }
        }
    }
}
