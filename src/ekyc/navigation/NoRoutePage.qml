import QtQuick
import Ekyc

// The page of a route name that no screen answers to.
EKycPage {
    property string unknownRoute
    objectName: "noRoutePage"

    Text {
        objectName: "noRouteText"
        anchors.centerIn: parent
        width: parent.width - 32
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: "No route defined for " + unknownRoute
        textFormat: Text.PlainText
        color: Theme.textPrimary
        font: Theme.fontBody
    }
}
