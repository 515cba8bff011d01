import QtQuick
import Ekyc

// Step 4.1: gender, the United States person question, the permanent and the current address,
// the account purpose, then "Tiếp tục".
EKycPage {
    id: screen
    objectName: "stepFourPointOneScreen"

    readonly property bool loaded: EKycStepFourNotifier.leadInfo41Loaded

    StepFourPointOneScreen { id: controller }
    Component.onCompleted: controller.load()

    Component {
        id: residentialPicker
        EKycChooseAddress {
            objectName: "residentialAddress"
            provinceInfos: EKycStepFourNotifier.provinceCatalogue
            initialProvinceCode: EKycStepFourNotifier.residentialProvinceCode
            initialDistrictCode: EKycStepFourNotifier.residentialDistrictCode
            initialWardCode: EKycStepFourNotifier.residentialWardCode
            initialAddress: EKycStepFourNotifier.residentialAddress
            fieldKey: EKycStepFourNotifier.revision
            isAddressError: EKycStepFourNotifier.residentalFourPointOneAddressError
            onProvinceChanged: (entry) => EKycStepFourNotifier.residentialProvinceChosen(entry)
            onDistrictChanged: (entry) => EKycStepFourNotifier.residentialDistrictChosen(entry)
            onWardChanged: (entry) => EKycStepFourNotifier.residentialWardChosen(entry)
            onAddressChanged: (text) => EKycStepFourNotifier.residentialAddressEdited(text)
            onAddressLostFocus: EKycStepFourNotifier.residentialAddressLostFocus()
        }
    }
    Component {
        id: currentPicker
        EKycChooseAddress {
            objectName: "currentAddress"
            provinceInfos: EKycStepFourNotifier.provinceCatalogue
            initialProvinceCode: EKycStepFourNotifier.currentProvinceCode
            initialDistrictCode: EKycStepFourNotifier.currentDistrictCode
            initialWardCode: EKycStepFourNotifier.currentWardCode
            initialAddress: EKycStepFourNotifier.currentAddress
            fieldKey: EKycStepFourNotifier.revision
            isAddressError: EKycStepFourNotifier.currentFourPointOneAddressError
            onProvinceChanged: (entry) => EKycStepFourNotifier.currentProvinceChosen(entry)
            onDistrictChanged: (entry) => EKycStepFourNotifier.currentDistrictChosen(entry)
            onWardChanged: (entry) => EKycStepFourNotifier.currentWardChosen(entry)
            onAddressChanged: (text) => EKycStepFourNotifier.currentAddressEdited(text)
            onAddressLostFocus: EKycStepFourNotifier.currentAddressLostFocus()
        }
    }
    Component {
        id: loadingPicker
        EKycChooseAddressLoading { objectName: "addressLoading" }
    }

    FormErrorReveal { id: errors; flickable: page }

    Flickable {
        id: page
        objectName: "stepFourPointOnePage"
        anchors.fill: parent
        contentHeight: column.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds

        // a tap outside the fields takes the keyboard focus away (and leaves a detail line)
        MouseArea {
            width: parent.width
            height: Math.max(column.implicitHeight + 32, screen.height)
            Accessible.ignored: true
            onClicked: screen.forceActiveFocus()
        }

        Column {
            id: column
            width: screen.width

            EKycBanner { width: parent.width }
            Item { width: 1; height: 16 }

            EKycStepIndicator {
                objectName: "stepIndicator"
                width: parent.width
                currentStep: 4
                onBack: {
                    screen.forceActiveFocus()
                    EKycStepFourNotifier.backFromFourPointOne()
                }
            }
            Item { width: 1; height: 24 }

            Column {
                x: 16
                width: parent.width - 32
                spacing: 12

                Text {
                    objectName: "screenTitle"
                    width: parent.width
                    text: "4.1   Thông tin bổ sung"
                    textFormat: Text.PlainText
                    color: Theme.textPrimary
                    font: Theme.fontTitle
                }

                Column {
                    objectName: "loadFailedPanel"
                    visible: controller.loadFailed
                    width: parent.width
                    spacing: 12
                    EKycMediumText {
                        width: parent.width
                        text: "Không tải được thông tin, vui lòng thử lại."
                        color: Theme.error
                        Accessible.role: Accessible.AlertMessage
                        Accessible.name: text
                    }
                    EKycButtonActionNoBg {
                        objectName: "retryButton"
                        width: parent.width
                        text: "Thử lại"
                        onPressed: controller.load()
                    }
                }

                EKycStepFourTitleText { width: parent.width; text: "I. Thông tin bổ sung" }
                EKycMediumText { width: parent.width; text: "Giới tính" }
                EKycCheckedButtons {
                    objectName: "genderButtons"
                    width: parent.width
                    items: controller.genderItems
                    selectedIndex: EKycStepFourNotifier.genderIndex
                    onChanged: (item) => EKycStepFourNotifier.chooseGender(item.tag)
                    property bool fieldInError: EKycStepFourNotifier.errorGender
                }
                Text {
                    objectName: "genderError"
                    visible: EKycStepFourNotifier.errorGender
                    width: parent.width
                    text: "Vui lòng nhập trường này"
                    color: Theme.error
                    Accessible.role: Accessible.AlertMessage
                    Accessible.name: text
                    font: Theme.fontCaption
                }

                EKycMediumText {
                    width: parent.width
                    text: "Là công dân Hoa Kỳ, có thẻ thường trú nhân tại Hoa Kỳ (Thẻ Xanh) hoặc là cá nhân cư trú tại Hoa Kỳ?"
                }
                EKycCheckedButtons {
                    objectName: "usCitizenButtons"
                    width: parent.width
                    items: controller.usCitizenItems
                    selectedIndex: EKycStepFourNotifier.usCitizenIndex
                    onChanged: (item) => EKycStepFourNotifier.chooseUSCitizen(item.tag)
                }

                EKycStepFourTitleText { width: parent.width; text: "II. Thông tin địa chỉ" }
                EKycMediumText { width: parent.width; text: "1. Địa chỉ thường trú"; fontWeight: Font.Bold }
                Loader {
                    objectName: "residentialSlot"
                    width: parent.width
                    sourceComponent: screen.loaded ? residentialPicker : loadingPicker
                }

                EKycMediumText { width: parent.width; text: "2. Địa chỉ nơi ở hiện tại"; fontWeight: Font.Bold }
                Item {
                    id: sameAddressRow
                    objectName: "sameAddressRow"
                    width: Math.min(sameAddress.implicitWidth, parent.width)
                    height: sameAddress.height
                    Row {
                        id: sameAddress
                        spacing: 8
                        EKycIcon {
                            objectName: "sameAddressBox"
                            anchors.verticalCenter: parent.verticalCenter
                            width: 12
                            height: 12
                            name: EKycStepFourNotifier.usePermantAddressAsCurrentAddress ? "ic_checkbox_checked.png"
                                                                                         : "ic_checkbox_unchecked.png"
                        }
                        // wraps beside the box when it does not fit on one line
                        EKycMediumText {
                            width: Math.min(implicitWidth, sameAddressRow.parent.width - 20)
                            text: "Sử dụng địa chỉ thường trú làm địa chỉ hiện tại"
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        Accessible.role: Accessible.CheckBox
                        Accessible.name: "Sử dụng địa chỉ thường trú làm địa chỉ hiện tại"
                        Accessible.checkable: true
                        Accessible.checked: EKycStepFourNotifier.usePermantAddressAsCurrentAddress
                        onClicked: {
                            screen.forceActiveFocus()
                            EKycStepFourNotifier.checkUsePermantAddressAsCurrentAddress()
                        }
                    }
                }
                Loader {
                    objectName: "currentSlot"
                    width: parent.width
                    active: !EKycStepFourNotifier.usePermantAddressAsCurrentAddress
                    visible: active
                    sourceComponent: screen.loaded ? currentPicker : loadingPicker
                }

                EKycStepFourTitleText { width: parent.width; text: "III. Thông tin giao dịch" }
                EKycMediumText { width: parent.width; text: "Mục đích sử dụng tài khoản Tavrin" }
                EKycDropDownButton {
                    objectName: "usesDropDown"
                    width: parent.width
                    items: controller.usesItems
                    selectedIndex: EKycStepFourNotifier.selectedUsesIndex
                    onChanged: (index) => EKycStepFourNotifier.chooseUses(index)
                }

                Item { width: 1; height: 12 }
                EKycButtonAction {
                    objectName: "continueButton"
                    width: parent.width
                    text: "Tiếp tục"
                    isEnabled: screen.loaded
                    isLoading: EKycStepFourNotifier.isLoading
                    onPressed: {
                        screen.forceActiveFocus()
                        EKycStepFourNotifier.submit()
                        errors.reveal()
                    }
                }
            }
        }
    }
}
