import QtQuick
import Ekyc

// A radio row: the mark (18 by 18), a 10-wide gap and the label, which wraps when the row is
// narrower than it. Tapping the row emits `tap()`.
Item {
    id: root
    property bool isSelected: false
    property string label

    signal tap()

    implicitWidth: 28 + labelText.implicitWidth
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
            id: labelText
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, Math.max(0, root.width - 28))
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
