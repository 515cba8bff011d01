import QtQuick
import Ekyc

// The card chooser: one block per card, its radio and name, its picture (once the base address
// is known) and its description blocks. A tap anywhere on a block chooses that card and reports
// it with `changed(card, index)`. The panel starts from `initialCardType` (the card already in
// the answers) and keeps the choice itself afterwards.
Column {
    id: root
    property var cards: []
    property string initialCardType
    property int selectedIndex: -1

    signal changed(var card, int index)

    // Until the customer taps a card, the panel follows the answers (the lead may arrive after
    // the catalogue and bring an earlier choice).
    property bool chosenHere: false
    function startFromAnswers() {
        if (chosenHere) return
        selectedIndex = -1
        for (let i = 0; i < cards.length; ++i)
            if (cards[i].cardType === initialCardType) { selectedIndex = cards[i].index; return }
    }
    Component.onCompleted: startFromAnswers()
    onInitialCardTypeChanged: startFromAnswers()

    spacing: 16

    Repeater {
        model: root.cards
        delegate: Item {
            id: block
            required property var modelData
            objectName: "card" + modelData.index
            readonly property bool selected: root.selectedIndex === modelData.index
            width: root.width
            height: blockColumn.implicitHeight

            Column {
                id: blockColumn
                width: parent.width
                spacing: 8
                Row {
                    spacing: 8
                    EKycIcon {
                        objectName: "cardRadio"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 14
                        height: 14
                        name: block.selected ? "ic_radio_active.png" : "ic_radio.png"
                    }
                    Text {
                        objectName: "cardName"
                        text: block.modelData.cardName
                        textFormat: Text.PlainText
                        color: Theme.textPrimary
                        font: block.selected ? Theme.fontEmphasis : Theme.fontBody
                    }
                }
                Rectangle {
                    width: parent.width
                    height: pictureColumn.implicitHeight + 24
                    radius: 8
                    color: "transparent"
                    EKycDottedBorder { anchors.fill: parent }
                    Column {
                        id: pictureColumn
                        x: 12
                        y: 12
                        width: parent.width - 24
                        EKycCardPicture {
                            objectName: "cardPictureBox"
                            visible: block.modelData.imageUrl !== ""
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 158
                            height: 100
                            source: block.modelData.imageUrl
                        }
                        Item { width: 1; height: 32; visible: block.modelData.imageUrl !== "" }
                        EKycCardDescription { width: parent.width; blocks: block.modelData.blocks }
                    }
                }
            }
            MouseArea {
                anchors.fill: parent
                Accessible.role: Accessible.RadioButton
                Accessible.name: block.modelData.cardName
                Accessible.checkable: true
                Accessible.checked: block.selected
                onClicked: {
                    root.chosenHere = true
                    root.selectedIndex = block.modelData.index
                    root.changed(block.modelData, block.modelData.index)
                }
            }
        }
    }
}
