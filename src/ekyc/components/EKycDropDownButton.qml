import QtQuick
import QtQuick.Controls.Basic
import Ekyc

// A drop-down list on a light grey box (no underline). It shows the item at position
// `selectedIndex`; choosing an entry emits `changed(index)` with that entry's own `index`.
// The shown value follows `selectedIndex`, which the screen updates from its state holder.
// `items`: a list of EKycDropDownButtonModel, or of objects with `index`, `name` and `tag`.
// A long value or entry wraps and its box grows, so that the whole name stays readable.
Rectangle {
    id: root
    property var items: []
    property int selectedIndex: -1
    property string hintText
    readonly property alias popup: combo.popup
    readonly property string currentName:
        items && selectedIndex >= 0 && selectedIndex < items.length ? items[selectedIndex].name : ""

    signal changed(var index)

    implicitWidth: 240
    implicitHeight: Math.max(48, valueText.implicitHeight + 16)
    color: Theme.field
    radius: 5

    ComboBox {
        id: combo
        objectName: "combo"
        anchors.fill: parent
        Accessible.name: root.currentName !== "" ? root.currentName : root.hintText
        model: root.items
        currentIndex: root.selectedIndex
        leftPadding: 12
        rightPadding: 12 + 14 + 8

        onActivated: (row) => {
            const entry = root.items[row]
            // the shown value stays with the screen's selectedIndex
            currentIndex = Qt.binding(() => root.selectedIndex)
            if (entry !== undefined) root.changed(entry.index)
        }

        background: Item {}

        contentItem: Text {
            id: valueText
            objectName: "value"
            text: root.currentName !== "" ? root.currentName : root.hintText
            textFormat: Text.PlainText
            color: root.currentName !== "" ? Theme.textPrimary : Theme.hint
            font: Theme.fontBody
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
        }

        indicator: EKycIcon {
            x: combo.width - width - 12
            y: (combo.height - height) / 2
            width: 14
            height: 14
            name: "ic_arrow_down.png"
            rotation: combo.popup.visible ? 180 : 0
        }

        delegate: ItemDelegate {
            id: entry
            required property var modelData
            required property int index
            objectName: "entry" + index
            width: combo.width
            height: Math.max(44, implicitHeight)
            highlighted: combo.highlightedIndex === index
            contentItem: Text {
                text: entry.modelData.name
                textFormat: Text.PlainText
                color: entry.index === root.selectedIndex ? Theme.host : Theme.textPrimary
                font: entry.index === root.selectedIndex ? Theme.fontBodySelected : Theme.fontBody
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.Wrap
            }
            background: Rectangle {
                color: entry.highlighted || entry.down ? Theme.divider : Theme.surface
            }
        }

        popup: Popup {
            y: combo.height + 4
            width: combo.width
            implicitHeight: Math.min(contentItem.implicitHeight + 2 * padding, 44 * 6 + 2 * padding)
            padding: 4
            contentItem: ListView {
                clip: true
                implicitHeight: contentHeight
                model: combo.popup.visible ? combo.delegateModel : null
                currentIndex: combo.highlightedIndex
                boundsBehavior: Flickable.StopAtBounds
                ScrollIndicator.vertical: ScrollIndicator {}
            }
            background: Rectangle {
                radius: 8
                color: Theme.surface
                border.color: Theme.border
                border.width: 1
            }
        }
    }
}
