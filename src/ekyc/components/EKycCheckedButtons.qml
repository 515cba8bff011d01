import QtQuick
import Ekyc

// A row of check buttons sharing the width, one per item, the item at position `selectedIndex`
// checked. A tap checks the item at once (without waiting for the screen), makes its `index`
// the selected index and emits `changed(item)`, also when the item was already checked.
// `items`: a list of EKycCheckedButtonModel, or of objects with `index`, `name` and `tag`.
Item {
    id: root
    property var items: []
    property int selectedIndex: 0
    readonly property alias currentIndex: d.current

    signal changed(var item)

    implicitHeight: Math.max(48, row.implicitHeight)
    implicitWidth: row.implicitWidth

    QtObject {
        id: d
        property int current: root.selectedIndex
        readonly property int count: root.items ? root.items.length : 0
    }
    onSelectedIndexChanged: d.current = selectedIndex

    Row {
        id: row
        Repeater {
            model: root.items
            EKycCheckedButton {
                required property var modelData
                required property int index
                objectName: "checkedButton" + index
                isLast: index === d.count - 1
                isChecked: index === d.current
                model: modelData
                width: d.count > 0 ? (root.width - 20 * (d.count - 1)) / d.count + gap : 0
                onTap: (item) => {
                    d.current = item.index
                    root.changed(item)
                }
            }
        }
    }
}
