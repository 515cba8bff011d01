import QtQuick
import Ekyc

// One button per length group that has numbers, in one row after a 37-wide gap; the selected
// one is filled. A tap selects that button's `id`.
Flickable {
    id: root
    property var buttons: []
    property int selectedId: 0
    signal selected(int id)

    implicitHeight: buttons.length > 0 ? 32 : 0
    contentWidth: row.implicitWidth
    contentHeight: height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Row {
        id: row
        Item { width: 37; height: 1 }
        Repeater {
            model: root.buttons
            Row {
                id: slot
                required property var modelData
                Loader {
                    objectName: "selectButton" + slot.modelData.id
                    readonly property string label: slot.modelData.name
                    sourceComponent: slot.modelData.id === root.selectedId ? filled : plain
                    Component {
                        id: filled
                        EKycStepTwoSelectButtonAction { text: slot.modelData.name; onTap: root.selected(slot.modelData.id) }
                    }
                    Component {
                        id: plain
                        EKycStepTwoSelectButtonActionNoBg { text: slot.modelData.name; onTap: root.selected(slot.modelData.id) }
                    }
                }
                Item { width: 16; height: 1 }
            }
        }
    }
}
