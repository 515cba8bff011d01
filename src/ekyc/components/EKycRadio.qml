import QtQuick
import Ekyc

// A radio row: the mark (18 by 18), a 10-wide gap and the label. Tapping the row emits `tap()`.
Item {
    id: root
    property bool isSelected: false
    property string label

    signal tap()

    implicitWidth: row.implicitWidth
    implicitHeight: Math.max(row.implicitHeight, 24)

    Accessible.role: Accessible.RadioButton
    Accessible.name: label
    Accessible.checked: isSelected

    Row {
        id: row
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10
        EKycIcon {
            objectName: "mark"
            anchors.verticalCenter: parent.verticalCenter
            width: 18
            height: 18
            name: root.isSelected ? "ic_radio_active.png" : "ic_radio.png"
        }
        EKycMediumText {
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            fontSize: 14
        }
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tap()
    }
}
