import QtQuick
import Ekyc

// Step one: the phone number and the ID number, then "Tiếp tục".
EKycPage {
    id: screen
    objectName: "stepOneScreen"

    Component.onCompleted: EKycStepOneNotifier.onScreenShown()

    // a tap outside the fields takes the keyboard focus away
    MouseArea {
        anchors.fill: parent
        Accessible.ignored: true   // a tap beside the fields hides the keyboard
        onClicked: screen.forceActiveFocus()
    }

    FormErrorReveal { id: errors; flickable: page }

    Flickable {
        id: page
        anchors.fill: parent
        contentHeight: column.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            width: screen.width
            spacing: 0

            EKycBanner { width: parent.width }

            Item { width: 1; height: 16 }

            EKycStepIndicator {
                objectName: "stepIndicator"
                width: parent.width
                currentStep: 1
                onBack: {
                    screen.forceActiveFocus()
                    EKycStepOneNotifier.back()
                }
            }

            Item { width: 1; height: 32 }

            Column {
                x: 16
                width: parent.width - 32
                spacing: 24

                EKycEditTextPhoneNumber {
                    objectName: "phoneField"
                    width: parent.width
                    fieldKey: EKycStepOneNotifier.revision
                    initialText: EKycStepOneNotifier.phoneNumber
                    errorText: EKycStepOneNotifier.phoneNumberError
                    onCallback: (text) => EKycStepOneNotifier.setPhoneNumber(text)
                    onEditTextLostFocus: EKycStepOneNotifier.validatePhoneNumber()
                }

                EKycEditText {
                    objectName: "idField"
                    width: parent.width
                    fieldKey: EKycStepOneNotifier.revision
                    initialText: EKycStepOneNotifier.idNumber
                    errorText: EKycStepOneNotifier.idNumberError
                    title: "Nhập số CMND / CCCD"
                    subTitle: "Vui lòng nhập số CMND/ CCCD  9 hoặc 12 ký tự"
                    hintText: "187xxxxxxx"
                    maxLength: 12
                    currentTextInputType: Qt.ImhDigitsOnly
                    onCallback: (text) => EKycStepOneNotifier.setIdNumber(text)
                }

                EKycButtonAction {
                    objectName: "continueButton"
                    width: parent.width
                    text: "Tiếp tục"
                    isEnabled: true
                    isLoading: EKycStepOneNotifier.isLoading
                    onPressed: {
                        screen.forceActiveFocus()
                        EKycStepOneNotifier.submit()
                        errors.reveal()
                    }
                }
            }
        }
    }
}
