import QtQuick
import Ekyc

// The OTP screen of both moments: after step one ("OTP_STEP_ONE") and after the contract
// ("OTP_STEP_FOUR"). The countdown lives in OtpCountdownController; the rest in EKycOTPNotifier.
EKycPage {
    id: screen
    property string mode: "OTP_STEP_ONE"
    objectName: "otpScreen"

    readonly property string phone: EKycStepOneNotifier.phoneT24

    OtpCountdownController {
        id: countdown
        otpType: screen.mode
    }

    MouseArea {
        anchors.fill: parent
        Accessible.ignored: true   // a tap beside the fields hides the keyboard
        onClicked: screen.forceActiveFocus()
    }

    Column {
        x: 16
        width: screen.width - 32
        spacing: 20

        Item { width: 1; height: 48 }

        Text {
            objectName: "otpTitle"
            width: parent.width
            text: "Vui lòng xác nhận mã OTP"
            color: Theme.textPrimary
            font: Theme.fontTitle
            horizontalAlignment: Text.AlignHCenter
        }

        Text {
            objectName: "otpInfo"
            width: parent.width
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: Theme.textSecondary
            font: Theme.fontBody
            // outside parts escaped: the phone number is escaped where the styled text is made (C++)
            textFormat: countdown.isInformationStyled(screen.mode, EKycStepOneNotifier.leadCode) ? Text.StyledText
                                                                                                   : Text.PlainText
            text: countdown.information(screen.mode, EKycStepOneNotifier.leadCode, screen.phone)
        }

        EKycOTPEditTexts2 {
            objectName: "otpEntry"
            anchors.horizontalCenter: parent.horizontalCenter
            otp: EKycOTPNotifier.otp
            onOtpEdited: (text) => EKycOTPNotifier.setOtp(text)
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            // read as one sentence; the seconds in red are a countdown, not an error
            Accessible.role: Accessible.StaticText
            Accessible.name: "Mã OTP sẽ hết hạn sau " + countdown.secondsLeft + " giây"
            Text {
                text: "Mã OTP sẽ hết hạn sau" + " "
                color: Theme.textSecondary
                font: Theme.fontBody
                Accessible.ignored: true
            }
            Text {
                textFormat: Text.PlainText
                objectName: "countdownSeconds"
                text: countdown.secondsLeft + " "
                color: Theme.error
                font: Theme.fontEmphasis
                Accessible.ignored: true
            }
            Text {
                text: "giây"
                color: Theme.textSecondary
                font: Theme.fontBody
                Accessible.ignored: true
            }
        }

        Text {
            objectName: "resendButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Gửi lại mã OTP"
            readonly property bool open: countdown.canResend
            color: open ? Theme.host : Theme.textSecondary
            font: open ? Theme.fontLinkLarge : Theme.fontEmphasisLarge
            MouseArea {
                anchors.fill: parent
                anchors.margins: -8
                Accessible.role: Accessible.Button
                Accessible.name: "Gửi lại mã OTP"
                onClicked: countdown.resend()
            }
        }

        Row {
            width: parent.width
            spacing: 16
            EKycButtonActionNoBg {
                objectName: "backButton"
                width: (parent.width - 16) / 2
                text: "Quay lại"
                onPressed: EKycOTPNotifier.goBack()
            }
            EKycButtonAction {
                objectName: "confirmButton"
                width: (parent.width - 16) / 2
                text: "Tiếp tục"
                isEnabled: EKycOTPNotifier.isOtpComplete && !countdown.isLeaving
                isLoading: EKycOTPNotifier.isLoading
                onPressed: countdown.confirm()
            }
        }
    }
}
