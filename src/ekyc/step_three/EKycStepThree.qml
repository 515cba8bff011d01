import QtQuick
import Ekyc

// Step three's introduction: what the customer promises about the ID card, the general
// conditions, and "Bắt đầu".
EKycPage {
    id: screen
    objectName: "stepThreeScreen"

    // a tap anywhere takes the keyboard focus away
    MouseArea {
        anchors.fill: parent
        Accessible.ignored: true   // a tap beside the fields hides the keyboard
        onClicked: screen.forceActiveFocus()
    }

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            width: screen.width

            EKycBanner { width: parent.width }
            Item { width: 1; height: 16 }

            EKycStepIndicator {
                objectName: "stepIndicator"
                width: parent.width
                currentStep: 3
                onBack: EKycStepThreeNotifier.backToStepTwo()
            }
            Item { width: 1; height: 24 }

            Column {
                x: 16
                width: parent.width - 32
                spacing: 16

                EKycIcon {
                    objectName: "cardPicture"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 272
                    height: 170
                    name: "ic_step_three_cccd.png"
                }

                EKycMediumText {
                    width: parent.width
                    text: "Để thông tin nhận diện được chính xác bạn vui lòng đảm bảo"
                    fontSize: 14
                    color: Theme.textPrimary
                }

                Rectangle {
                    objectName: "promisesBox"
                    width: parent.width
                    // as many lines in sight with larger text as with the usual size
                    height: Theme.px(248)
                    radius: 8
                    border.color: Theme.border
                    border.width: 1
                    clip: true

                    Flickable {
                        objectName: "promises"
                        anchors.fill: parent
                        anchors.margins: 12
                        contentHeight: promises.implicitHeight
                        boundsBehavior: Flickable.StopAtBounds

                        Column {
                            id: promises
                            width: parent.width
                            spacing: 10

                            EKycMediumText {
                                width: parent.width
                                text: "• Không sử dụng CMND/CCCD giả mạo, không chính chủ. Khách hàng chịu hoàn toàn trách nhiệm trước pháp luật về hình ảnh CMND/CCCD và các thông tin đã cung cấp."
                            }
                            EKycMediumText {
                                width: parent.width
                                text: "• Không được cho thuê, cho mượn tài khoản/thẻ ghi nợ, hoặc sử dụng tài khoản/thẻ ghi nợ của mình để thực hiện các giao dịch bất hợp pháp."
                            }
                            Text {
                                objectName: "conditionsParagraph"
                                width: parent.width
                                wrapMode: Text.Wrap
                                textFormat: Text.StyledText
                                color: Theme.textSecondary
                                linkColor: Theme.host
                                font: Theme.fontBody
                                text: "• Không được sử dụng tài khoản thanh toán/thẻ ghi nợ để thực hiện các giao dịch nhằm mục đích rửa tiền, tài trợ khủng bố, lừa đảo, gian lận hoặc các hành vi vi phạm pháp luật khác. Đồng thời, Quý khách đảm bảo tuân thủ đầy đủ các trách nhiệm, nghĩa vụ theo Hợp đồng mở và sử dụng TKTT ký kết với Tavrin, bao gồm"
                                      + "<a href=\"conditions\"> Điều kiện giao dịch chung </a>"
                                // read out as plain words; the link's words are among them
                                Accessible.role: Accessible.StaticText
                                Accessible.name: text.replace(/<[^>]*>/g, "")
                                onLinkActivated: EKycStepThreeNotifier.openGeneralConditions()
                            }
                        }
                    }
                }

                Text {
                    width: parent.width
                    wrapMode: Text.Wrap
                    textFormat: Text.StyledText
                    color: Theme.textSecondary
                    font: Theme.fontBody
                    text: "Nhấn <b>Bắt đầu</b><b> thực hiện việc xác thực thông tin</b>"
                }

                EKycButtonAction {
                    objectName: "startButton"
                    width: parent.width
                    text: "Bắt đầu"
                    onPressed: EKycStepThreeNotifier.start()
                }
            }
        }
    }
}
