import QtQuick
import Ekyc

// One box of the address and branch sections: its label, the name shown in a tappable box
// with a down arrow, and the error line under it. `keepErrorSpace` keeps an empty line when
// there is no error, so that boxes side by side stay aligned. A box that cannot open its list
// (`interactive` false: nothing above it chosen yet, or still loading) looks disabled.
Column {
    id: root
    property string label
    property string value
    property bool isError: false
    property bool keepErrorSpace: false
    property bool interactive: true
    readonly property bool fieldInError: isError

    signal tapped()

    spacing: 8

    EKycMediumText {
        width: root.width
        text: root.label
        fontSize: 14
    }

    Rectangle {
        objectName: "box"
        width: root.width
        // a long name wraps and the box grows rather than cutting the name off
        height: Math.max(48, valueText.implicitHeight + 16)
        radius: 5
        color: root.interactive ? Theme.field : Theme.fieldDisabled
        Text {
            id: valueText
            objectName: "value"
            anchors { left: parent.left; right: arrow.left; leftMargin: 12; rightMargin: 8; verticalCenter: parent.verticalCenter }
            text: root.value
            textFormat: Text.PlainText
            color: root.interactive ? Theme.textPrimary : Theme.textSecondary
            font: Theme.fontBody
            wrapMode: Text.Wrap
        }
        EKycIcon {
            id: arrow
            anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
            width: 14
            height: 14
            name: "ic_arrow_down.png"
        }
        MouseArea {
            anchors.fill: parent
            enabled: root.interactive
            Accessible.role: Accessible.ComboBox
            Accessible.name: root.value !== "" ? root.label + ": " + root.value : root.label
            onClicked: root.tapped()
        }
    }

    Text {
        textFormat: Text.PlainText
        objectName: "errorLine"
        width: root.width
        visible: root.isError || root.keepErrorSpace
        text: root.isError ? "Vui lòng nhập trường này" : " "
        color: Theme.error
        Accessible.role: Accessible.AlertMessage
        Accessible.name: text
        font: Theme.fontCaption
        wrapMode: Text.Wrap
    }
}
