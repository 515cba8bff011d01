import QtQuick
import QtQuick.Layouts
import Ekyc

// A modal alert over the current screen: a title, paragraphs and a row of buttons. Choosing a
// button closes it with that button's index; tapping outside does nothing (the customer must choose).
Item {
    id: dialog
    property string title
    property var paragraphs: []
    property var buttons: []
    objectName: "alertDialog"

    Rectangle {
        anchors.fill: parent
        color: Theme.scrimDialog
        MouseArea { anchors.fill: parent; Accessible.ignored: true }   // keeps taps from the page below
    }

    Rectangle {
        anchors.centerIn: parent
        width: parent.width - 48
        height: column.implicitHeight + 48
        radius: 12
        color: Theme.surface

        ColumnLayout {
            id: column
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 24 }
            spacing: 12

            Text {
                objectName: "alertTitle"
                Layout.fillWidth: true
                visible: dialog.title.length > 0
                text: dialog.title
                textFormat: Text.PlainText
                font: Theme.fontDialogTitle
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
            Repeater {
                model: dialog.paragraphs
                delegate: Text {
                    required property string modelData
                    objectName: "alertParagraph"
                    Layout.fillWidth: true
                    text: modelData
                    textFormat: Text.PlainText
                    font: Theme.fontMessage
                    color: Theme.dialogText
                    wrapMode: Text.Wrap
                }
            }
            // Buttons share a row; long labels wrap inside their button rather than being cut.
            GridLayout {
                Layout.fillWidth: true
                Layout.topMargin: 8
                columns: dialog.buttons.length
                columnSpacing: 12
                Repeater {
                    model: dialog.buttons
                    delegate: Rectangle {
                        required property string modelData
                        required property int index
                        readonly property bool primary: index === dialog.buttons.length - 1
                        objectName: "alertButton" + index
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.preferredHeight: Math.max(44, label.implicitHeight + 16)
                        radius: 8
                        color: primary ? Theme.host : Theme.surface
                        border.color: Theme.host
                        Text {
                            id: label
                            anchors.centerIn: parent
                            width: parent.width - 12
                            text: parent.modelData
                            textFormat: Text.PlainText
                            font: Theme.fontMessage
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            color: parent.primary ? Theme.textOnColour : Theme.host
                        }
                        MouseArea {
                            anchors.fill: parent
                            Accessible.role: Accessible.Button
                            Accessible.name: parent.modelData
                            onClicked: ModuleNavigator.dismissTop(parent.index)
                        }
                    }
                }
            }
        }
    }
}
