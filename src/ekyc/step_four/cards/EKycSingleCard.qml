import QtQuick
import Ekyc

// The one card on offer: its picture, its name centred, and the description blocks of the first
// entry of `cards`.
Column {
    id: root
    property string cardName
    property string imageUrl
    property var cards: []

    spacing: 12

    EKycCardPicture {
        objectName: "singleCardPicture"
        anchors.horizontalCenter: parent.horizontalCenter
        width: 158
        height: 100
        source: root.imageUrl
    }
    Text {
        objectName: "singleCardName"
        width: root.width
        horizontalAlignment: Text.AlignHCenter
        text: root.cardName
        textFormat: Text.PlainText
        color: Theme.textPrimary
        font: Theme.fontEmphasis
        wrapMode: Text.Wrap
    }
    EKycCardDescription {
        width: root.width
        blocks: root.cards.length > 0 ? root.cards[0].blocks : []
    }
}
