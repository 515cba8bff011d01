import QtQuick
import QtQuick.Controls.Basic
import Ekyc

// The OTP entry: six boxes showing the digits typed, under one invisible field (number keyboard,
// at most six characters) that takes the keyboard focus when shown. Each change emits `changed`.
Item {
    id: root
    property string otp
    readonly property alias inputField: input

    signal otpEdited(string text)

    implicitWidth: 6 * 45 + 5 * 8
    implicitHeight: 48

    Row {
        spacing: 8
        Repeater {
            model: 6
            Rectangle {
                required property int index
                objectName: "otpBox" + index
                width: 45
                height: 48
                radius: 8
                color: Theme.field
                Text {
                    textFormat: Text.PlainText
                    objectName: "otpDigit"
                    anchors.centerIn: parent
                    text: index < root.otp.length ? root.otp.charAt(index) : ""
                    color: Theme.textPrimary
                    font: Theme.fontDigit
                }
            }
        }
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
        maximumLength: 6
        inputMethodHints: Qt.ImhDigitsOnly
        validator: RegularExpressionValidator { regularExpression: /[0-9]{0,6}/ }
        text: root.otp
        onTextEdited: root.otpEdited(text)
        Component.onCompleted: forceActiveFocus()
    }
}
