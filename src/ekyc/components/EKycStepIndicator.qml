import QtQuick
import Ekyc

// The five-step progress indicator with the step title and the back arrow.
// Circle n (and the line before it) is in the theme colour when `currentStep` >= n.
// Tapping the arrow emits `back()`.
Item {
    id: root
    property int currentStep: 1
    readonly property var titles: ["Bước 1: Thông tin cơ bản",
                                   "Bước 2: Chọn số tài khoản mong muốn",
                                   "Bước 3: Chụp CMND/ CCCD và quay video",
                                   "Bước 4: Thông tin bổ sung và dịch vụ",
                                   "Thành công"]
    readonly property string title: currentStep >= 1 && currentStep <= 5 ? titles[currentStep - 1] : ""

    signal back()

    implicitWidth: 360
    implicitHeight: circles.height + 25 + titleLine.height

    Row {
        id: circles
        anchors.horizontalCenter: parent.horizontalCenter
        Repeater {
            model: 5
            Row {
                id: step
                required property int index
                readonly property int number: index + 1
                readonly property bool active: root.currentStep >= number
                readonly property color tone: active ? Theme.host : Theme.stepIdle

                Rectangle {
                    objectName: "line" + step.number
                    visible: step.number > 1
                    anchors.verticalCenter: parent.verticalCenter
                    width: 28
                    height: 1
                    color: step.active ? Theme.host : Theme.hint
                }
                Item { visible: step.number > 1; width: 9; height: 1 }
                Rectangle {
                    objectName: "circle" + step.number
                    width: 22
                    height: 22
                    radius: 11
                    color: "transparent"
                    border.width: 1
                    border.color: step.tone
                    Rectangle {
                        anchors.fill: parent
                        anchors.margins: 1.5
                        radius: width / 2
                        color: step.tone
                    }
                    Text {
                        textFormat: Text.PlainText
                        anchors.centerIn: parent
                        text: step.number
                        color: Theme.textOnColour
                        font: Theme.fontBadge
                    }
                }
                Item { width: 9; height: 1 }
            }
        }
    }

    Item {
        id: titleLine
        y: circles.height + 25
        width: root.width
        height: Math.max(titleText.height, 22)

        Text {
            textFormat: Text.PlainText
            id: titleText
            objectName: "title"
            anchors.horizontalCenter: parent.horizontalCenter
            // keeps clear of the back arrow: a title too long for the line is set a little smaller,
            // but never below the body text's size; what still does not fit goes on a second line
            width: root.width - 2 * 42
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Theme.fontBody.pixelSize
            wrapMode: Text.Wrap
            text: root.title
            color: Theme.host
            font: Theme.fontStepTitle
            horizontalAlignment: Text.AlignHCenter
        }

        EKycIcon {
            id: arrow
            objectName: "backArrow"
            x: 16
            y: -2
            width: 24
            height: 24
            name: "ic_back.png"
            MouseArea {
                anchors.fill: parent
                anchors.margins: -8
                cursorShape: Qt.PointingHandCursor
                Accessible.role: Accessible.Button
                Accessible.name: "Quay lại"
                onClicked: root.back()
            }
        }
    }
}
