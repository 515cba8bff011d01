import QtQuick

// The secondary button: translucent white with a grey outline and grey label. Every press
// reaches `pressed`; `isEnabled` is kept for the screens' symmetry with EKycButtonAction and
// changes nothing.
Rectangle {
    id: root
    property string text
    property bool isEnabled: true

    signal pressed()

    implicitWidth: label.implicitWidth + 2 * 12
    implicitHeight: label.implicitHeight + 2 * 12
    radius: 8
    color: "#CCFFFFFF"
    border.color: "#FFC4C4C4"
    border.width: 1

    Accessible.role: Accessible.Button
    Accessible.name: text

    Text {
        id: label
        anchors.centerIn: parent
        width: Math.min(implicitWidth, root.width - 24)
        text: root.text
        color: "#C4C4C4"
        font.family: "svn_gilroy_semibold"
        font.pixelSize: 16
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
    }

    Rectangle {
        anchors.fill: parent
        radius: parent.radius
        color: "#2B343D"
        opacity: mouse.pressed ? 0.06 : 0
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.pressed()
    }
}
