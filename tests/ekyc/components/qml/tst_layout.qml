import QtQuick
import QtTest
import Ekyc

Item {
    id: scene
    width: 360
    height: 640

    Component { id: banner; EKycBanner { screenWidth: 360; width: 360 } }
    Component { id: indicator; EKycStepIndicator { width: 360 } }
    Component { id: dashes; EKycDashedSeperator {} }
    Component { id: cmnd; EKycLabelInfoCMND { screenWidth: 360; value: "Cục Cảnh sát quản lý hành chính về trật tự xã hội" } }
    Component { id: labelInfo; EKycLabelInfo { label: "Số tài khoản"; value: "0912 345 678"; valueColor: "#4CAF50" } }
    Component { id: withDot; EKycStepFourTitleContentWithDot { title: "Họ và tên"; content: "NGUYỄN VĂN ĐỨC" } }
    Component { id: spy; SignalSpy {} }

    TestCase {
        name: "Layout"
        when: windowShown

        function init() { testHost.reset() }

        function test_banner_height_data() {
            return [
                { tag: "logo, ratio 4", logo: "https://partner-logo.test/logo.png", ratio: 4, asked: 0, height: 98 },
                { tag: "logo, ratio 0", logo: "https://partner-logo.test/logo.png", ratio: 0, asked: 0, height: 128 },
                { tag: "logo, no ratio", logo: "https://partner-logo.test/logo.png", ratio: null, asked: 0, height: 128 },
                { tag: "logo, negative ratio", logo: "https://partner-logo.test/logo.png", ratio: -2, asked: 0, height: 128 },
                { tag: "height asked", logo: "https://partner-logo.test/logo.png", ratio: 4, asked: 60, height: 60 },
                { tag: "no configuration", logo: "", ratio: null, asked: 0, height: 0 },
            ]
        }
        function test_banner_height(data) {
            if (data.logo !== "") testHost.configure(data.logo, data.ratio, "")
            const view = createTemporaryObject(banner, scene, { bannerHeight: data.asked })
            compare(view.height, data.height)
            if (data.logo !== "") {
                tryCompare(view, "logoStatus", Image.Ready)
                const logo = findChild(view, "logo")
                verify(logo.visible)
                compare(logo.height, data.height - 8)
            }
        }

        function test_step_indicator_data() {
            return [
                { tag: "step 1", step: 1, title: "Bước 1: Thông tin cơ bản" },
                { tag: "step 2", step: 2, title: "Bước 2: Chọn số tài khoản mong muốn" },
                { tag: "step 3", step: 3, title: "Bước 3: Chụp CMND/ CCCD và quay video" },
                { tag: "step 4", step: 4, title: "Bước 4: Thông tin bổ sung và dịch vụ" },
                { tag: "step 5", step: 5, title: "Thành công" },
                { tag: "step 0", step: 0, title: "" },
                { tag: "step 6", step: 6, title: "" },
            ]
        }
        function test_step_indicator(data) {
            testHost.configure("", null, "#1565C0")
            const view = createTemporaryObject(indicator, scene, { currentStep: data.step })
            const title = findChild(view, "title")
            compare(title.text, data.title)
            verify(Qt.colorEqual(title.color, "#1565C0"))
            for (let n = 1; n <= 5; ++n) {
                const active = n <= data.step
                const circle = findChild(view, "circle" + n)
                compare(circle.width, 22)
                verify(Qt.colorEqual(circle.border.color, active ? "#1565C0" : "#D0D0D0"), "circle " + n)
                const line = findChild(view, "line" + n)
                compare(line.visible, n > 1)
                if (n > 1) {
                    compare(line.width, 28)
                    verify(Qt.colorEqual(line.color, active ? "#1565C0" : "#A7ADB2"), "line " + n)
                }
            }
        }

        function test_step_indicator_back() {
            const view = createTemporaryObject(indicator, scene, { currentStep: 2 })
            const back = createTemporaryObject(spy, scene, { target: view, signalName: "back" })
            const arrow = findChild(view, "backArrow")
            compare(arrow.x, 16)
            compare(arrow.width, 24)
            compare(arrow.status, Image.Ready)
            mouseClick(arrow)
            compare(back.count, 1)
        }

        function test_dashed_separator_data() {
            return [
                { tag: "95 wide", width: 95, count: 9 },
                { tag: "100 wide", width: 100, count: 10 },
                { tag: "328 wide", width: 328, count: 32 },
                { tag: "9 wide", width: 9, count: 0 },
            ]
        }
        function test_dashed_separator(data) {
            const line = createTemporaryObject(dashes, scene, { width: data.width })
            compare(line.dashCount, data.count)
            const drawn = []
            for (let i = 0; i < line.children.length; ++i)
                if (line.children[i].width === 5) drawn.push(line.children[i])
            compare(drawn.length, data.count)
            if (data.count > 1) {
                const xs = drawn.map((d) => d.x).sort((a, b) => a - b)
                compare(xs[0], 0)
                compare(xs[xs.length - 1], data.width - 5)
            }
        }

        function test_label_infos() {
            const place = createTemporaryObject(cmnd, scene)
            compare(place.width, 264)
            compare(findChild(place, "label").text, "Nơi cấp")
            const info = createTemporaryObject(labelInfo, scene)
            verify(Qt.colorEqual(findChild(info, "value").color, "#4CAF50"))
            verify(Qt.colorEqual(findChild(info, "label").color, "#A7ADB2"))
            compare(info.width, Math.max(findChild(info, "label").width, findChild(info, "value").width))
        }

        function test_title_with_dot() {
            const row = createTemporaryObject(withDot, scene, { isRequired: true })
            verify(findChild(row, "required").visible)
            verify(Qt.colorEqual(findChild(row, "required").color, "#E10700"))
            compare(findChild(row, "content").font.weight, Font.Bold)
            row.isRequired = false
            verify(!findChild(row, "required").visible)
        }
    }
}
