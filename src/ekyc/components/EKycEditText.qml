import QtQuick
import Ekyc

// A titled text field with an error or subtitle line under it.
//
// The field copies `initialText` and `errorText` when it is created, and again whenever
// `fieldKey` changes: a screen gives it a fresh key on every rebuild, so the field starts anew
// from the state holder's current text and error. Each edit clears the field's own copy of the
// error (the error line goes at the first keystroke) and then emits `callback(text)`; losing the
// focus emits `editTextLostFocus()`. Disable it with the Item's own `enabled`.
Item {
    id: root
    property var fieldKey
    property string initialText
    property string title
    property string subTitle
    property string hintText
    property string errorText
    property int maxLength: 200
    property int currentTextInputType: Qt.ImhNone
    readonly property alias text: input.text
    readonly property alias currentError: d.error
    readonly property alias inputField: input
    // an error line shows under the field (a form scrolls to its first such field on submission)
    property bool fieldInError: d.error !== ""

    signal callback(string text)
    signal editTextLostFocus()

    QtObject {
        id: d
        property string error
        function restart() {
            if (input.text !== root.initialText) input.text = root.initialText
            d.error = root.errorText
        }
    }

    Component.onCompleted: d.restart()
    // Later than the key: the text and error bindings of the same rebuild settle first.
    onFieldKeyChanged: Qt.callLater(d.restart)

    implicitWidth: 328
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: root.width

        EKycMediumText {
            objectName: "title"
            width: root.width
            visible: root.title !== ""
            text: root.title
            fontSize: 14
        }
        Item { width: 1; height: 8; visible: root.title !== "" }

        EKycInputBox {
            id: input
            objectName: "input"
            width: root.width
            enabled: root.enabled
            label: root.title
            placeholderText: root.hintText
            maximumLength: root.maxLength
            inputMethodHints: root.currentTextInputType
            showError: d.error !== ""
            onTextEdited: {
                d.error = ""
                root.callback(text)
            }
            onActiveFocusChanged: if (!activeFocus) root.editTextLostFocus()
        }

        Item { width: 1; height: 8 }

        Text {
            textFormat: Text.PlainText
            objectName: "errorLine"
            width: root.width
            visible: d.error !== ""
            text: d.error
            color: Theme.error
            Accessible.role: Accessible.AlertMessage
            Accessible.name: text
            font: Theme.fontCaption
            wrapMode: Text.Wrap
        }
        Text {
            textFormat: Text.PlainText
            objectName: "subTitleLine"
            width: root.width
            visible: d.error === "" && root.subTitle !== ""
            text: root.subTitle
            color: Theme.textPrimary
            font: Theme.fontCaption
            wrapMode: Text.Wrap
        }
    }
}
