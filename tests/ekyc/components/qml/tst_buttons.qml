import QtQuick
import QtTest
import Ekyc

Item {
    id: scene
    width: 360
    height: 640

    Component { id: actionButton; EKycButtonAction { width: 328; text: "Tiếp tục" } }
    Component { id: noBgButton; EKycButtonActionNoBg { width: 328; text: "Quay lại" } }
    Component { id: detailButton; EKycDetailButton {} }
    Component { id: spy; SignalSpy {} }

    TestCase {
        name: "Buttons"
        when: windowShown

        function init() { testHost.reset() }

        function test_action_press_data() {
            return [
                { tag: "enabled, idle", isEnabled: true, isLoading: false, presses: 1, busy: false },
                { tag: "enabled, busy", isEnabled: true, isLoading: true, presses: 0, busy: true },
                { tag: "disabled, idle", isEnabled: false, isLoading: false, presses: 0, busy: false },
                { tag: "disabled, busy", isEnabled: false, isLoading: true, presses: 0, busy: true },
            ]
        }
        function test_action_press(data) {
            const button = createTemporaryObject(actionButton, scene,
                                                 { isEnabled: data.isEnabled, isLoading: data.isLoading })
            const pressed = createTemporaryObject(spy, scene, { target: button, signalName: "pressed" })
            mouseClick(button)
            compare(pressed.count, data.presses)
            compare(findChild(button, "progress").visible, data.busy)
            compare(findChild(button, "label").visible, !data.busy)
            compare(findChild(button, "label").color, Qt.color("#FFFFFF"))
            verify(Qt.colorEqual(button.color, data.isEnabled ? "#FF4CAF50" : "#4CC4C4C4"), String(button.color))
        }

        function test_action_follows_theme_colour() {
            testHost.configure("", null, "#1565C0")
            const button = createTemporaryObject(actionButton, scene)
            verify(Qt.colorEqual(button.color, "#FF1565C0"), String(button.color))
            testHost.configure("", null, "#FFC62828")
            verify(Qt.colorEqual(button.color, "#FFC62828"), String(button.color))
        }

        function test_secondary_buttons_always_press_data() {
            return [
                { tag: "no background, enabled", component: noBgButton, isEnabled: true },
                { tag: "no background, disabled", component: noBgButton, isEnabled: false },
                { tag: "detail, enabled", component: detailButton, isEnabled: true },
                { tag: "detail, disabled", component: detailButton, isEnabled: false },
            ]
        }
        function test_secondary_buttons_always_press(data) {
            const button = createTemporaryObject(data.component, scene, { isEnabled: data.isEnabled })
            const pressed = createTemporaryObject(spy, scene, { target: button, signalName: "pressed" })
            mouseClick(button)
            mouseClick(button)
            compare(pressed.count, 2)
        }

        function test_detail_button_look() {
            testHost.configure("", null, "#1565C0")
            const button = createTemporaryObject(detailButton, scene, { text: "ignored" })
            verify(Qt.colorEqual(button.border.color, "#1565C0"))
            verify(Qt.colorEqual(button.color, "#CCFFFFFF"))
            compare(button.Accessible.name, "Chi tiết")
        }
    }
}
