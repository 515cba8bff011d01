import QtQuick
import QtTest
import Ekyc

Item {
    id: scene
    width: 360
    height: 640

    Component {
        id: editText
        EKycEditText { width: 328; title: "Họ và tên"; subTitle: "Như trên CMND/CCCD"; hintText: "Nhập họ và tên" }
    }
    Component { id: phone; EKycEditTextPhoneNumber { width: 328 } }
    Component { id: spy; SignalSpy {} }
    // takes the focus away from a field
    TextInput { id: elsewhere; y: 600; width: 100; height: 20 }

    TestCase {
        name: "EditText"
        when: windowShown

        function border(field) { return findChild(field, "inputBackground").border.color }

        function test_first_keystroke_clears_the_error() {
            const field = createTemporaryObject(editText, scene, { initialText: "Nguyen", errorText: "Họ tên không hợp lệ" })
            const changes = createTemporaryObject(spy, scene, { target: field, signalName: "callback" })
            compare(field.text, "Nguyen")
            verify(findChild(field, "errorLine").visible)
            verify(!findChild(field, "subTitleLine").visible)
            verify(Qt.colorEqual(border(field), "#E10700"))

            field.inputField.forceActiveFocus()
            field.inputField.cursorPosition = field.text.length
            // focused: white outline even with an error
            verify(Qt.colorEqual(border(field), "#FFFFFF"))
            keyClick(Qt.Key_A)
            compare(field.text, "Nguyena")
            verify(!findChild(field, "errorLine").visible)
            verify(findChild(field, "subTitleLine").visible)
            compare(changes.count, 1)
            compare(changes.signalArguments[0][0], "Nguyena")
            elsewhere.forceActiveFocus()
            verify(Qt.colorEqual(border(field), "#FFFFFF"))
        }

        function test_losing_focus_is_reported() {
            const field = createTemporaryObject(editText, scene)
            const lost = createTemporaryObject(spy, scene, { target: field, signalName: "editTextLostFocus" })
            field.inputField.forceActiveFocus()
            compare(lost.count, 0)
            elsewhere.forceActiveFocus()
            compare(lost.count, 1)
        }

        function test_max_length_and_no_title() {
            const field = createTemporaryObject(editText, scene, { title: "", maxLength: 3 })
            verify(!findChild(field, "title").visible)
            field.inputField.forceActiveFocus()
            keyClick(Qt.Key_1); keyClick(Qt.Key_2); keyClick(Qt.Key_3); keyClick(Qt.Key_4)
            compare(field.text, "123")
        }

        // A rebuild gives the field a new key: it starts again from the state holder's text and error,
        // even when the key changes before the text and error bindings do.
        function test_new_key_restarts_from_the_state_holder() {
            const holder = Qt.createQmlObject('import QtQml; QtObject { property int revision: 0; property string name: "An"; property string error: "" }', scene)
            const field = createTemporaryObject(editText, scene)
            field.fieldKey = Qt.binding(() => holder.revision)
            field.initialText = Qt.binding(() => holder.name)
            field.errorText = Qt.binding(() => holder.error)
            tryCompare(field, "text", "An")
            field.inputField.forceActiveFocus()
            field.inputField.cursorPosition = 2
            keyClick(Qt.Key_B)
            compare(field.text, "Anb")
            holder.revision = 1
            holder.name = "Trần Thị Bích"
            holder.error = "Vui lòng nhập họ tên"
            tryCompare(field, "text", "Trần Thị Bích")
            compare(field.currentError, "Vui lòng nhập họ tên")
            verify(findChild(field, "errorLine").visible)
            holder.destroy()
        }

        function test_phone_counter_data() {
            return [
                { tag: "empty", text: "", counter: "Còn lại 10/10 số" },
                { tag: "four digits", text: "0912", counter: "Còn lại 6/10 số" },
                { tag: "ten digits", text: "0912345678", counter: "Còn lại 0/10 số" },
                { tag: "longer than ten", text: "091234567890", counter: "Còn lại 0/10 số" },
            ]
        }
        function test_phone_counter(data) {
            const field = createTemporaryObject(phone, scene, { initialText: data.text })
            compare(findChild(field, "counter").text, data.counter)
            compare(findChild(field, "title").text, "Nhập số điện thoại")
            compare(field.inputField.placeholderText, "09xx xxx xxx")
        }

        function test_phone_typing_stops_at_ten() {
            const field = createTemporaryObject(phone, scene, { initialText: "0912" })
            const changes = createTemporaryObject(spy, scene, { target: field, signalName: "callback" })
            field.inputField.forceActiveFocus()
            field.inputField.cursorPosition = 4
            for (let i = 0; i < 8; ++i) keyClick(Qt.Key_5)
            compare(field.text, "0912555555")
            compare(changes.count, 6)
            compare(findChild(field, "counter").text, "Còn lại 0/10 số")
        }

        function test_phone_error_follows_the_screen() {
            const field = createTemporaryObject(phone, scene, { initialText: "09", errorText: "Số điện thoại không hợp lệ" })
            const errorLine = findChild(field, "errorLine")
            verify(errorLine.visible)
            verify(Qt.colorEqual(border(field), "#E10700"))
            verify(findChild(field, "counter").visible)
            field.errorText = ""
            verify(!errorLine.visible)
            verify(Qt.colorEqual(border(field), "#FFFFFF"))
        }

        function test_phone_focus_loss() {
            const field = createTemporaryObject(phone, scene)
            const lost = createTemporaryObject(spy, scene, { target: field, signalName: "editTextLostFocus" })
            field.inputField.forceActiveFocus()
            elsewhere.forceActiveFocus()
            compare(lost.count, 1)
        }
    }
}
