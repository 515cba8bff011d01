import QtQuick
import Ekyc

// A card's description blocks in a light grey box with a dotted border: for each block its title
// after the bank's small icon, then one bulleted line per content line, then a gap.
// `blocks`: [{title, content: [lines]}] (EKycCardModel's `blocks`).
Rectangle {
    id: root
    property var blocks: []

    visible: blocks.length > 0
    implicitWidth: 328
    implicitHeight: visible ? column.implicitHeight + 24 : 0
    radius: 8
    color: Theme.panel

    EKycDottedBorder { anchors.fill: parent }

    Column {
        id: column
        x: 12
        y: 12
        width: root.width - 24
        Repeater {
            model: root.blocks
            delegate: Column {
                required property var modelData
                required property int index
                objectName: "descriptionBlock" + index
                width: column.width
                spacing: 4
                Row {
                    spacing: 8
                    EKycIcon { name: "tvb_icon.png"; width: 16; height: 16 }
                    Text {
                        objectName: "blockTitle"
                        width: column.width - 24
                        text: modelData.title
                        textFormat: Text.PlainText
                        color: Theme.textPrimary
                        font: Theme.fontEmphasis
                        wrapMode: Text.Wrap
                    }
                }
                Repeater {
                    model: modelData.content
                    delegate: Row {
                        required property string modelData
                        spacing: 6
                        Text { text: "•"; color: Theme.textPrimary; font.bold: true; font.pixelSize: Theme.px(14) }
                        Text {
                            width: column.width - 16
                            text: modelData
                            textFormat: Text.PlainText
                            color: Theme.textPrimary
                            font: Theme.fontBodySmall
                            wrapMode: Text.Wrap
                        }
                    }
                }
                Item { width: 1; height: 16 }
            }
        }
    }
}
