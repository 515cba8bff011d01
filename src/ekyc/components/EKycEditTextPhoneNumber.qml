import QtQuick
import Ekyc

// The phone entry of step one: fixed title and hint, phone keyboard, at most 10 characters, the
// error line while `errorText` is set, and always the counter "Còn lại N/10 số".
// Like EKycEditText it starts from `initialText` when created and whenever `fieldKey` changes.
// Each edit emits `callback(text)`; losing the focus emits `editTextLostFocus()`.
Item {
    id: root
    readonly property int maxDigits: 10
    property var fieldKey
    property string initialText
    property string errorText
    readonly property alias text: input.text
    readonly property string counterText: "Còn lại " + (maxDigits - input.length) + "/" + maxDigits + " số"
    readonly property alias inputField: input
    readonly property bool fieldInError: errorText !== ""

    signal callback(string text)
    signal editTextLostFocus()

    QtObject {
        id: d
        function restart() {
            const start = root.initialText.slice(0, root.maxDigits)
            if (input.text !== start) input.text = start
        }
    }

    Component.onCompleted: d.restart()
    onFieldKeyChanged: Qt.callLater(d.restart)

    implicitWidth: 328
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: root.width

        EKycMediumText {
            objectName: "title"
            width: root.width
            text: "Nhập số điện thoại"
            fontSize: 14
        }
        Item { width: 1; height: 8 }

        EKycInputBox {
            id: input
            objectName: "input"
            width: root.width
            enabled: root.enabled
            label: "Nhập số điện thoại"
            placeholderText: "09xx xxx xxx"
            maximumLength: root.maxDigits
            inputMethodHints: Qt.ImhDialableCharactersOnly
            showError: root.errorText !== ""
            onTextEdited: if (length <= root.maxDigits) root.callback(text)
            onActiveFocusChanged: if (!activeFocus) root.editTextLostFocus()
        }

        Item { width: 1; height: 8 }

        Text {
            textFormat: Text.PlainText
            objectName: "errorLine"
            width: root.width
            visible: root.errorText !== ""
            text: root.errorText
            color: Theme.error
            Accessible.role: Accessible.AlertMessage
            Accessible.name: text
            font: Theme.fontCaption
            wrapMode: Text.Wrap
            bottomPadding: 4
        }
        Text {
            textFormat: Text.PlainText
            objectName: "counter"
            width: root.width
            text: root.counterText
            color: Theme.textSecondary
            font: Theme.fontCaption
        }
    }
}
