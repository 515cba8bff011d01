import QtQuick
import QtQuick.Controls
import Ekyc

// The last screen: the opened account's summary from the final reply, the tutorial link and
// "Hoàn thành", which hands the final reply to the host.
EKycPage {
    id: screen
    objectName: "successScreen"

    SuccessScreenController { id: controller }
    Component.onCompleted: controller.start()

    MouseArea {
        anchors.fill: parent
        Accessible.ignored: true
        onClicked: screen.forceActiveFocus()   // a tap outside removes the keyboard focus
    }

    Flickable {
        objectName: "successScroll"
        anchors.fill: parent
        contentHeight: column.implicitHeight + 48
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { Accessible.name: "Cuộn" }

        Column {
            id: column
            x: 16
            y: 24
            width: screen.width - 32
            spacing: 16

            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 160
                height: 160
                source: "qrc:/assets/images/ic_success.png"
                fillMode: Image.PreserveAspectFit
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8
                Image {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 26
                    height: 26
                    source: "qrc:/assets/images/ic_check_success.png"
                }
                Text {
                    objectName: "successTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Đăng ký thành công"
                    font: Theme.fontDialogTitle
                    color: Theme.host
                }
            }
            EKycMediumText {
                width: parent.width
                text: "Thông tin về hợp đồng đã được gửi tới email của bạn"
                textAlign: Text.AlignHCenter
            }

            Rectangle {
                objectName: "successSummary"
                width: parent.width
                height: summary.implicitHeight + 32
                radius: 8
                color: Theme.summary

                Column {
                    id: summary
                    x: 16
                    y: 16
                    width: parent.width - 32
                    Repeater {
                        model: controller.rows
                        delegate: Loader {
                            required property var modelData
                            required property int index
                            width: summary.width
                            sourceComponent: modelData.kind === "separator" ? dashes : line
                            Component {
                                id: dashes
                                Item {
                                    width: summary.width
                                    height: 17
                                    EKycDashedSeperator { width: parent.width }
                                }
                            }
                            Component {
                                id: line
                                Item {
                                    objectName: "summaryRow" + index
                                    width: summary.width
                                    height: info.implicitHeight + 16
                                    EKycLabelInfo {
                                        id: info
                                        width: parent.width
                                        wrapWidth: parent.width
                                        label: modelData.label
                                        value: modelData.value
                                        valueColor: modelData.tone === "host" ? Theme.host
                                                  : modelData.tone === "alert" ? Theme.error : Theme.textPrimary
                                        valueIsAlert: modelData.tone === "alert"
                                    }
                                }
                            }
                        }
                    }
                }
            }

            Text {
                objectName: "successNote"
                width: parent.width
                text: "Lưu ý: Tài khoản số đẹp, dịch vụ ngân hàng điện tử chỉ được mở và kích hoạt sau khi quý khách "
                      + "đăng ký và thanh toán đầy đủ phí mở tài khoản số đẹp." + "<a href=\"tutorial\"> Xem hướng dẫn</a>"
                textFormat: Text.StyledText
                font: Theme.fontBodySmall
                color: Theme.textSecondary
                linkColor: Theme.host
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text.replace(/<[^>]*>/g, "")
                onLinkActivated: controller.openSupportLink()
                HoverHandler { cursorShape: parent.hoveredLink ? Qt.PointingHandCursor : Qt.ArrowCursor }
            }

            EKycButtonAction {
                objectName: "successDone"
                width: parent.width
                text: "Hoàn thành"
                onPressed: controller.successReturn()
            }
        }
    }
}
