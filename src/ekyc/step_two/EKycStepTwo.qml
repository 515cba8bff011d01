import QtQuick
import Ekyc

// Step two: the phone number as the account number, or a special number searched by its
// ending; the offered numbers by length group; or no special number at all.
EKycPage {
    id: screen
    objectName: "stepTwoScreen"

    readonly property bool tailOption: !EKycStepTwoNotifier.isPhoneOption

    Component.onCompleted: EKycStepTwoNotifier.initTailNumberTypeDropDownButtonList()

    MouseArea {
        anchors.fill: parent
        Accessible.ignored: true   // a tap beside the fields hides the keyboard
        onClicked: screen.forceActiveFocus()
    }

    // new results come into view
    Connections {
        target: EKycStepTwoNotifier
        function onChanged() {
            if (EKycStepTwoNotifier.selectButtons.length > 0 && !page.resultsShown) {
                page.resultsShown = true
                page.pendingScroll = true
                Qt.callLater(page.scrollToResults)
            } else if (EKycStepTwoNotifier.selectButtons.length === 0) {
                page.resultsShown = false
                page.pendingScroll = false
            }
        }
    }

    Flickable {
        id: page
        property bool resultsShown: false
        property bool pendingScroll: false

        // the buttons and the list are laid out after the change: follow them until the results
        // sit at the top
        function scrollToResults() {
            const wanted = Math.max(0, groups.y - 16)
            contentY = Math.max(0, Math.min(wanted, contentHeight - height))
            if (wanted > 0 && contentY >= wanted) pendingScroll = false
        }
        onContentHeightChanged: if (pendingScroll) scrollToResults()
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
                currentStep: 2
                onBack: EKycStepTwoNotifier.backToStepOne()
            }
            Item { width: 1; height: 24 }

            Column {
                x: 16
                width: parent.width - 32
                spacing: 14

                EKycMediumText {
                    width: parent.width
                    text: "Tavrin tặng bạn 1 số tài khoản như ý: số ngày sinh nhật, số điện thoại"
                    fontSize: 14
                }

                Text {
                    objectName: "feeDetailsButton"
                    text: "Chi tiết biểu phí"
                    color: Theme.host
                    font: Theme.fontLink
                    MouseArea {
                        anchors.fill: parent
                        anchors.margins: -6
                        Accessible.role: Accessible.Link
                        Accessible.name: "Chi tiết biểu phí"
                        onClicked: EKycStepTwoNotifier.openFeeSheet()
                    }
                }

                EKycRadio {
                    objectName: "phoneOptionRadio"
                    width: parent.width
                    label: "Tôi muốn chọn số điện thoại làm số tài khoản"
                    isSelected: EKycStepTwoNotifier.isPhoneOption
                    onTap: {
                        screen.forceActiveFocus()
                        EKycStepTwoNotifier.setSpecialNumberType("SPECIAL_NUMBER_TYPE_PHONE_NUMBER")
                        EKycStepTwoNotifier.clearSearchWhenSelectPhoneNumber()
                    }
                }

                EKycEditText {
                    objectName: "phoneNumberField"
                    width: parent.width
                    enabled: false
                    fieldKey: EKycStepTwoNotifier.revision
                    initialText: EKycStepOneNotifier.phoneNumber
                }

                EKycRadio {
                    objectName: "tailOptionRadio"
                    width: parent.width
                    label: "Chọn đuôi số tài khoản mong muốn"
                    isSelected: screen.tailOption
                    onTap: EKycStepTwoNotifier.setSpecialNumberType("SPECIAL_NUMBER_TYPE_TAIL_NUMBER")
                }

                EKycEditText {
                    id: tailField
                    objectName: "tailField"
                    width: parent.width
                    fieldKey: EKycStepTwoNotifier.revision
                    initialText: EKycStepTwoNotifier.tailNumber
                    hintText: "Ví dụ: 686868"
                    maxLength: 15
                    currentTextInputType: Qt.ImhDigitsOnly
                    onCallback: (text) => EKycStepTwoNotifier.onTailNumberChanged(text)
                    Connections {
                        target: tailField.inputField
                        function onActiveFocusChanged() {
                            if (tailField.inputField.activeFocus && !screen.tailOption)
                                EKycStepTwoNotifier.setSpecialNumberType("SPECIAL_NUMBER_TYPE_TAIL_NUMBER")
                        }
                    }
                }

                EKycMediumText {
                    width: parent.width
                    text: "Nhập dãy số từ 3 đến 15 ký tự "
                    fontSize: 12
                }

                EKycMediumText {
                    visible: screen.tailOption
                    width: parent.width
                    text: "Chọn độ dài số tài khoản"
                    fontSize: 14
                }
                EKycDropDownButton {
                    objectName: "lengthDropDown"
                    visible: screen.tailOption
                    width: parent.width
                    items: EKycStepTwoNotifier.tailNumberTypes
                    selectedIndex: EKycStepTwoNotifier.selectedTailNumberType
                    onChanged: (index) => EKycStepTwoNotifier.setSelectedTailNumberType(index)
                }

                EKycButtonAction {
                    objectName: "searchButton"
                    width: parent.width
                    text: EKycStepTwoNotifier.isPhoneOption ? "Tiếp tục" : "Tìm kiếm"
                    isEnabled: true
                    isLoading: EKycStepTwoNotifier.isLoading
                    onPressed: {
                        screen.forceActiveFocus()
                        EKycStepTwoNotifier.search()
                    }
                }
            }

            Item { width: 1; height: 16 }

            EKycStepTwoSelectButtons {
                id: groups
                objectName: "selectButtons"
                onYChanged: if (page.pendingScroll) page.scrollToResults()
                width: parent.width
                height: implicitHeight
                buttons: EKycStepTwoNotifier.selectButtons
                selectedId: EKycStepTwoNotifier.selectedEKycStepTwoSelectButtonIndex
                onSelected: (id) => EKycStepTwoNotifier.setSelectedEKycStepTwoSelectButtonIndex(id)
            }

            Item { width: 1; height: 16 }

            EKycAccountList {
                objectName: "accountList"
                x: 18
                width: parent.width - 36
                accounts: EKycStepTwoNotifier.shownAccountRows
                hasAccounts: EKycStepTwoNotifier.hasAccounts
                selectingAccountNumber: EKycStepTwoNotifier.selectingAccountNumber
                onChoose: (accountNumber) => EKycStepTwoNotifier.select(accountNumber)
            }

            Item { width: 1; height: 20 }

            Item {
                x: 16
                width: parent.width - 32
                height: 28
                Row {
                    id: declineLink
                    objectName: "declineLink"
                    visible: !EKycStepTwoNotifier.isLoadingUnselectedAccount
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 6
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Tôi không muốn sử dụng số đẹp"
                        color: Theme.textSecondary
                        font: Theme.fontBody
                    }
                    EKycIcon { anchors.verticalCenter: parent.verticalCenter; width: 14; height: 14; name: "ic_arrow_right.png" }
                }
                MouseArea {
                    anchors.fill: declineLink
                    enabled: declineLink.visible
                    Accessible.role: Accessible.Button
                    Accessible.name: "Tôi không muốn sử dụng số đẹp"
                    onClicked: EKycStepTwoNotifier.unselect()
                }
                EKycProgressCircle {
                    objectName: "declineProgress"
                    anchors.centerIn: parent
                    width: 20
                    height: 20
                    visible: EKycStepTwoNotifier.isLoadingUnselectedAccount
                }
            }
        }
    }
}
