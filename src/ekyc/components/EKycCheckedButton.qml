import QtQuick
import Ekyc

// One choice box of a check-button row: 48 high (taller when its name wraps), the theme colour and a tick when checked.
// A 20-wide gap follows it unless `isLast`. Tapping emits `tap(model)`.
// `model` is an EKycCheckedButtonModel or any object with `index`, `name` and `tag`.
Item {
    id: root
    property bool isLast: false
    property bool isChecked: false
    property var model

    signal tap(var model)

    readonly property real gap: isLast ? 0 : 20
    implicitWidth: nameText.implicitWidth + 18 + 8 + 24 + gap
    implicitHeight: box.height

    Accessible.role: Accessible.CheckBox
    Accessible.name: model ? model.name : ""
    Accessible.checked: isChecked

    Rectangle {
        id: box
        objectName: "box"
        width: root.width - root.gap
        height: Math.max(48, nameText.height + 16)
        radius: 2
        border.width: 1
        border.color: root.isChecked ? Theme.host : Theme.border
        color: root.isChecked ? Theme.surface : "transparent"

        Row {
            id: content
            anchors.centerIn: parent
            spacing: 8
            Item {
                width: 18
                height: 18
                anchors.verticalCenter: parent.verticalCenter
                EKycIcon {
                    objectName: "tick"
                    anchors.fill: parent
                    visible: root.isChecked
                    name: "ic_checked.png"
                }
            }
            Text {
                id: nameText
                objectName: "name"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, box.width - 24 - 26)
                text: root.model ? root.model.name : ""
                textFormat: Text.PlainText
                color: root.isChecked ? Theme.host : Theme.textPrimary
                font: Theme.fontBody
                // with larger text a name wraps instead of being cut off
                wrapMode: Text.Wrap
            }
        }

        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: root.tap(root.model)
        }
    }
}
