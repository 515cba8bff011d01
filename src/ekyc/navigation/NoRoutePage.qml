import QtQuick

// The page of a route name that no screen answers to.
Rectangle {
    property string routeName
    objectName: "noRoutePage"
    color: "white"

    Text {
        objectName: "noRouteText"
        anchors.centerIn: parent
        width: parent.width - 32
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: "No route defined for " + routeName
    }
}
