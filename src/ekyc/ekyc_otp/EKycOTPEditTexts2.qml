import QtQuick
import QtQuick.Controls.Basic
import Ekyc

// The OTP entry: six boxes showing the digits typed, under one invisible field (number keyboard,
// at most six characters) that takes the keyboard focus when shown. Each change emits `otpEdited`.
// The field's own caret is hidden with its text; while it has the focus, the box the next digit
// goes into shows the caret instead, so the caret moves on as digits arrive and back on erase.
Item {
    id: root
    property string otp
    readonly property alias inputField: input
    // the box the next digit goes into (the last one once all six are there)
    readonly property int currentBox: Math.min(otp.length, 5)

    signal otpEdited(string text)

    implicitWidth: 6 * 45 + 5 * 8
    implicitHeight: 48

    Row {
        spacing: 8
        Repeater {
            model: 6
            Rectangle {
                id: box
                required property int index
                readonly property bool current: input.activeFocus && index === root.currentBox
                objectName: "otpBox" + index
                width: 45
                height: 48
                radius: 8
                color: Theme.field
                border.width: current ? 1 : 0
                border.color: Theme.host
                Text {
                    id: digit
                    textFormat: Text.PlainText
                    objectName: "otpDigit"
                    anchors.centerIn: parent
                    text: index < root.otp.length ? root.otp.charAt(index) : ""
                    color: Theme.textPrimary
                    font: Theme.fontDigit
                }
                Rectangle {
                    objectName: "otpCaret"
                    // before an empty box's place, after the digit of a full last box
                    x: digit.text === "" ? (parent.width - width) / 2 : digit.x + digit.width + 2
                    anchors.verticalCenter: parent.verticalCenter
                    width: 2
                    height: 24
                    color: Theme.host
                    visible: box.current && blink.shown
                }
            }
        }
    }

    // the caret blinks as a text field's does
    Timer {
        id: blink
        property bool shown: true
        interval: 500
        repeat: true
        running: input.activeFocus
        onRunningChanged: shown = true
        onTriggered: shown = !shown
    }

    TextField {
        id: input
        objectName: "otpInput"
        anchors.fill: parent
        Accessible.role: Accessible.EditableText
        Accessible.name: "Mã OTP"
        color: "transparent"
        selectionColor: "transparent"
        selectedTextColor: "transparent"
        cursorVisible: false
        cursorDelegate: Item {}
        background: Item {}
        selectByMouse: false
        maximumLength: 6
        inputMethodHints: Qt.ImhDigitsOnly
        validator: RegularExpressionValidator { regularExpression: /[0-9]{0,6}/ }
        text: root.otp
        // digits go on at the end and go from the end: a tap on a box does not move the hidden
        // cursor into the middle of the code
        onCursorPositionChanged: if (cursorPosition !== length) cursorPosition = length
        onTextEdited: {
            blink.shown = true
            blink.restart()
            root.otpEdited(text)
        }
        // once the page is in the stack: the stack takes the focus for itself as it adds a page
        Component.onCompleted: Qt.callLater(input.forceActiveFocus)
    }
}
