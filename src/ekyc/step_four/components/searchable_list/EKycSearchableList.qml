import QtQuick
import Ekyc

// The full-screen list a picker opens: a header that goes back without a choice, a search
// field, and the entries that match it. Tapping an entry closes the page with that entry.
// The rows are made only for the entries in sight, so a list of ten thousand wards opens at once.
Rectangle {
    id: page
    objectName: "searchableList"
    property SearchableListController controller
    color: Theme.surface

    // The header and hint texts are written decomposed (letter, then its marks). Fonts shaped
    // with mark positioning draw such marks apart from the letter's own accented glyph, so the
    // texts are composed before they are shown.
    function shown(text) { return text.normalize("NFC") }

    // the customer types the name they look for at once, with the caret in the search field
    // (once the page is in its layer, which takes the focus as it adds the page)
    Component.onCompleted: Qt.callLater(search.forceActiveFocus)

    // a tap outside the field hides the keyboard
    MouseArea {
        anchors.fill: parent
        Accessible.ignored: true
        onClicked: page.forceActiveFocus()
    }

    Column {
        id: top
        width: parent.width

        Item {
            objectName: "backHeader"
            width: parent.width
            height: 56
            Row {
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                EKycIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 24
                    height: 24
                    name: "ic_back.png"
                }
                Text {
                    objectName: "backText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: page.shown("Quay la\u0323i")
                    textFormat: Text.PlainText
                    color: Theme.textPrimary
                    font: Theme.fontStepTitle
                }
            }
            MouseArea {
                anchors.fill: parent
                Accessible.role: Accessible.Button
                Accessible.name: page.shown("Quay la\u0323i")
                onClicked: ModuleNavigator.dismissTop()
            }
        }

        Item {
            width: parent.width
            height: search.height + 16
            EKycInputBox {
                id: search
                objectName: "searchField"
                x: 16
                width: parent.width - 32
                placeholderText: page.shown("Ti\u0300m kiê\u0301m")
                onTextChanged: if (page.controller) page.controller.query = text
            }
        }
    }

    ListView {
        id: list
        objectName: "entryList"
        anchors { top: top.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        clip: true
        model: page.controller
        reuseItems: true
        boundsBehavior: Flickable.StopAtBounds
        delegate: Item {
            id: row
            required property int index
            required property string name
            objectName: "entry" + index
            width: ListView.view.width
            height: 48
            Text {
                objectName: "entryName"
                x: 16
                width: parent.width - 32
                anchors.verticalCenter: parent.verticalCenter
                text: row.name
                textFormat: Text.PlainText
                color: Theme.textPrimary
                font: Theme.fontBody
                elide: Text.ElideRight
            }
            Rectangle {
                x: 16
                width: parent.width - 32
                height: 1
                anchors.bottom: parent.bottom
                color: Theme.border
            }
            MouseArea {
                anchors.fill: parent
                Accessible.role: Accessible.ListItem
                Accessible.name: row.name
                onClicked: ModuleNavigator.dismissTop(row.index)
            }
        }
    }
}
