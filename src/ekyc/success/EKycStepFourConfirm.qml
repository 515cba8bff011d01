import QtQuick
import Ekyc

// The final confirmation, a full-screen dialog page over step 4.2: the declarations with the
// general terms and the contract, "Xác nhận" (the final OTP) and "Hủy" (back to step 4.2).
Item {
    id: page
    objectName: "stepFourConfirm"

    FinalConfirmationController { id: controller }

    // the page's own links: a document's settings name, or "contract"
    function link(target, text) {
        return "<a href=\"" + target + "\">" + text + "</a>"
    }
    function follow(target) {
        if (target === "contract") controller.openContract()
        else controller.openDocument(target)
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.scrimDialog
        MouseArea { anchors.fill: parent; Accessible.ignored: true }   // keeps taps from the page below
    }

    Rectangle {
        objectName: "confirmCard"
        anchors.centerIn: parent
        width: parent.width * 0.9
        height: column.implicitHeight + 40
        radius: 12
        color: Theme.surface

        Column {
            id: column
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 20 }
            spacing: 12

            Text {
                width: parent.width
                text: "Xác nhận thông tin"
                font: Theme.fontDialogTitle
                color: Theme.textPrimary
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
            Rectangle { width: parent.width; height: 1; color: Theme.border }
            Text {
                width: parent.width
                text: "Tôi xác nhận"
                font: Theme.fontEmphasis
                color: Theme.textPrimary
            }
            Repeater {
                model: [
                    " Tôi là người duy nhất kiểm soát các hoạt động và hưởng lợi từ tài khoản",
                    " Đã đọc và đồng ý với các Điều kiện giao dịch chung về"
                        + page.link("accountTerms", " Tài khoản thanh toán") + ", "
                        + page.link("cardTerms", " Thẻ ghi nợ") + " và "
                        + page.link("digitalBankingTerms", " Dịch vụ ngân hàng điện tử"),
                    " Đã đọc và đồng ý với các nội dung" + page.link("contract", " Giấy đăng ký kiêm hợp đồng")
                        + ". Bằng việc bấm Xác nhận Tôi đồng ý với các nội dung nêu trên"
                ]
                delegate: Row {
                    required property string modelData
                    required property int index
                    width: column.width
                    spacing: 6
                    Text {
                        id: bullet
                        text: "•"
                        font: Theme.fontBody
                        color: Theme.textPrimary
                    }
                    Text {
                        objectName: "declaration" + index
                        width: parent.width - bullet.width - parent.spacing
                        text: modelData
                        // outside parts escaped: none, the model is the fixed list above
                        textFormat: Text.StyledText
                        font: Theme.fontBody
                        color: Theme.textPrimary
                        linkColor: Theme.host
                        wrapMode: Text.Wrap
                        // read out as plain words; the links' words are among them
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text.replace(/<[^>]*>/g, "")
                        onLinkActivated: (target) => page.follow(target)
                        HoverHandler { cursorShape: parent.hoveredLink ? Qt.PointingHandCursor : Qt.ArrowCursor }
                    }
                }
            }
            Item { width: 1; height: 4 }
            EKycButtonAction {
                objectName: "finalConfirmButton"
                width: parent.width
                text: "Xác nhận"
                isLoading: EKycStepFourNotifier.isRegisteringOtp
                onPressed: controller.confirm()
            }
            EKycButtonActionNoBg {
                objectName: "finalCancelButton"
                width: parent.width
                text: "Hủy"
                onPressed: controller.cancel()
            }
        }
    }
}
