import QtQuick
import QtTest
import Ekyc

// A long form scrolled to its end: the first field in error (highest on the page) comes into
// sight with the label above it and the error line under it; a form without errors stays put.
Item {
    id: scene
    width: 360
    height: 640

    Component {
        id: form
        Flickable {
            id: page
            property alias reveal: reveal
            property alias first: first
            property alias second: second
            property alias choices: choices
            width: 360
            height: 300
            contentHeight: column.implicitHeight
            FormErrorReveal { id: reveal; flickable: page }
            Column {
                id: column
                width: 360
                spacing: 12
                Item { width: 1; height: 400 }
                Row {
                    id: choices
                    property bool fieldInError: false
                    Rectangle { width: 100; height: 48 }
                    Rectangle { width: 100; height: 48 }
                }
                Item { width: 1; height: 400 }
                EKycEditText { id: first; width: 328; title: "E-mail" }
                Item { width: 1; height: 400 }
                EKycEditText { id: second; width: 328; title: "Câu trả lời" }
                Item { width: 1; height: 200 }
            }
        }
    }

    TestCase {
        name: "FormErrorReveal"
        when: windowShown

        function inSight(page, item) {
            const top = item.mapToItem(page.contentItem, 0, 0).y
            return top >= page.contentY && top + item.height <= page.contentY + page.height
        }

        function test_first_field_in_error_comes_into_sight() {
            const page = createTemporaryObject(form, scene)
            page.contentY = page.contentHeight - page.height
            page.second.errorText = "Vui lòng nhập câu trả lời"
            page.second.fieldKey = 1
            page.first.errorText = "Vui lòng nhập địa chỉ email"
            page.first.fieldKey = 1
            wait(0)
            verify(page.reveal.revealNow())
            verify(inSight(page, page.first), "the e-mail field, above the other one, is in sight")
            verify(inSight(page, findChild(page.first, "errorLine")), "with its error line")
        }

        function test_a_choice_row_in_error_above_the_view() {
            const page = createTemporaryObject(form, scene)
            page.contentY = page.contentHeight - page.height
            page.choices.fieldInError = true
            page.reveal.reveal()
            tryVerify(() => inSight(page, page.choices))
        }

        function test_no_error_no_scroll() {
            const page = createTemporaryObject(form, scene)
            page.contentY = 500
            verify(!page.reveal.revealNow())
            compare(page.contentY, 500)
        }
    }
}
