import QtQuick
import Ekyc

// A card picture loaded from its address, at a fixed size. While it loads, and when it cannot be
// loaded (or there is no address yet), a grey card with the card icon holds its place, so the
// panel around it keeps its shape.
Item {
    id: root
    property string source
    property real radius: 8
    readonly property alias status: picture.status
    readonly property bool showsPlaceholder: picture.status !== Image.Ready

    implicitWidth: 158
    implicitHeight: 100

    Rectangle {
        objectName: "cardPicturePlaceholder"
        anchors.fill: parent
        visible: root.showsPlaceholder
        radius: root.radius
        color: Theme.field
        EKycIcon {
            anchors.centerIn: parent
            width: 32
            height: 32
            name: "ic_credit_card.png"
            opacity: 0.5
        }
    }
    Image {
        id: picture
        objectName: "cardPicture"
        anchors.fill: parent
        visible: !root.showsPlaceholder
        source: root.source
        asynchronous: true
        fillMode: Image.PreserveAspectFit
        sourceSize.width: width * 3
    }
}
