import QtQuick
import QtTest
import Ekyc

Item {
    id: scene
    width: 360
    height: 640

    Component { id: radio; EKycRadio { label: "Nhận thẻ tại chi nhánh" } }
    Component { id: checkedButton; EKycCheckedButton { width: 150 } }
    Component { id: checkedButtons; EKycCheckedButtons { width: 328 } }
    Component { id: dropDown; EKycDropDownButton { width: 328 } }
    Component { id: spy; SignalSpy {} }

    readonly property var genders: [{ index: 0, name: "Nam", tag: "M" }, { index: 1, name: "Nữ", tag: "F" }]
    readonly property var documents: [{ index: 10, name: "Chứng minh nhân dân", tag: "CMND" },
                                      { index: 20, name: "Căn cước công dân", tag: "CCCD" },
                                      { index: 30, name: "Hộ chiếu", tag: "PASSPORT" }]

    TestCase {
        name: "Choices"
        when: windowShown

        function init() { testHost.reset() }

        function test_radio() {
            const row = createTemporaryObject(radio, scene, { isSelected: false })
            const taps = createTemporaryObject(spy, scene, { target: row, signalName: "tap" })
            const mark = findChild(row, "mark")
            verify(String(mark.source).endsWith("/assets/images/ic_radio.png"))
            compare(mark.status, Image.Ready)
            compare(mark.width, 18)
            mouseClick(row)
            compare(taps.count, 1)
            row.isSelected = true
            verify(String(mark.source).endsWith("/assets/images/ic_radio_active.png"))
            tryCompare(mark, "status", Image.Ready)
        }

        function test_checked_button_look_data() {
            return [ { tag: "checked", checked: true }, { tag: "unchecked", checked: false } ]
        }
        function test_checked_button_look(data) {
            testHost.configure("", null, "#1565C0")
            const button = createTemporaryObject(checkedButton, scene,
                                                 { isChecked: data.checked, model: scene.genders[1], isLast: false })
            const box = findChild(button, "box")
            compare(box.height, 48)
            compare(box.width, 130)   // a 20-wide gap follows
            verify(Qt.colorEqual(box.border.color, data.checked ? "#1565C0" : "#DFE6E8"))
            verify(Qt.colorEqual(box.color, data.checked ? "#FFFFFF" : "transparent"))
            compare(findChild(button, "tick").visible, data.checked)
            compare(findChild(button, "name").text, "Nữ")
            verify(Qt.colorEqual(findChild(button, "name").color, data.checked ? "#1565C0" : "#2B343D"))
            button.isLast = true
            compare(box.width, 150)
        }

        function test_checked_button_tap_reports_its_model() {
            const button = createTemporaryObject(checkedButton, scene, { model: scene.genders[0] })
            const taps = createTemporaryObject(spy, scene, { target: button, signalName: "tap" })
            mouseClick(findChild(button, "box"))
            compare(taps.count, 1)
            compare(taps.signalArguments[0][0].tag, "M")
        }

        function test_checked_buttons_data() {
            return [ { tag: "script objects", items: scene.genders },
                     { tag: "C++ models", items: testHost.checkedButtonModels() } ]
        }
        function test_checked_buttons(data) {
            const row = createTemporaryObject(checkedButtons, scene, { items: data.items, selectedIndex: 1 })
            const changes = createTemporaryObject(spy, scene, { target: row, signalName: "changed" })
            const first = findChild(row, "checkedButton0")
            const second = findChild(row, "checkedButton1")
            verify(!first.isChecked)
            verify(second.isChecked)
            verify(!first.isLast)
            verify(second.isLast)
            compare(first.width + second.width, 328)

            mouseClick(findChild(first, "box"))
            compare(changes.count, 1)
            verify(first.isChecked)          // at once, without the screen
            verify(!second.isChecked)
            compare(row.currentIndex, 0)
            compare(changes.count, 1)
            compare(changes.signalArguments[0][0].name, "Nam")

            // the already checked item calls back again with the same item
            mouseClick(findChild(first, "box"))
            compare(changes.count, 2)
            compare(changes.signalArguments[1][0].tag, "M")
            verify(first.isChecked)

            // the screen records the choice, and can still move the selection later
            row.selectedIndex = 0
            verify(first.isChecked)
            row.selectedIndex = 1
            verify(second.isChecked)
        }

        function test_drop_down_data() {
            return [ { tag: "script objects", items: scene.documents, expected: 30 },
                     { tag: "C++ models", items: testHost.dropDownModels(), expected: 9 } ]
        }
        function test_drop_down(data) {
            const box = createTemporaryObject(dropDown, scene, { items: data.items, selectedIndex: 1 })
            const changes = createTemporaryObject(spy, scene, { target: box, signalName: "changed" })
            verify(Qt.colorEqual(box.color, "#E7E6E6"))
            compare(box.radius, 5)
            compare(findChild(box, "value").text, data.items[1].name)

            mouseClick(box)
            tryCompare(box.popup, "opened", true)
            tryVerify(() => findChild(box.popup.contentItem, "entry2") !== null)
            const entry = findChild(box.popup.contentItem, "entry2")
            compare(entry.contentItem.text, data.items[2].name)
            mouseClick(entry)
            tryCompare(box.popup, "visible", false)
            compare(changes.count, 1)
            compare(changes.signalArguments[0][0], data.expected)
            // the shown value is the screen's to change
            compare(findChild(box, "value").text, data.items[1].name)
            box.selectedIndex = 2
            compare(findChild(box, "value").text, data.items[2].name)
        }

        // before the screen's lists arrive: nothing to show, nothing to report, no warnings
        function test_empty_lists() {
            const box = createTemporaryObject(dropDown, scene, { items: [], selectedIndex: -1, hintText: "Chọn tỉnh/ thành phố" })
            compare(findChild(box, "value").text, "Chọn tỉnh/ thành phố")
            box.selectedIndex = 3   // out of range: still the hint
            compare(findChild(box, "value").text, "Chọn tỉnh/ thành phố")
            const row = createTemporaryObject(checkedButtons, scene, { items: [] })
            compare(findChild(row, "checkedButton0"), null)
            row.items = scene.genders
            verify(findChild(row, "checkedButton1").isLast)
        }

        function test_drop_down_closed_without_choice() {
            const box = createTemporaryObject(dropDown, scene, { items: scene.documents, selectedIndex: 0 })
            const changes = createTemporaryObject(spy, scene, { target: box, signalName: "changed" })
            mouseClick(box)
            tryCompare(box.popup, "opened", true)
            keyClick(Qt.Key_Escape)
            tryCompare(box.popup, "visible", false)
            compare(changes.count, 0)
        }
    }
}
