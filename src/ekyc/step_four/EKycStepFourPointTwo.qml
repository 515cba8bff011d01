import QtQuick
import Ekyc

// Step 4.2: the account and its fees, the digital-banking user name and e-mail, the debit card
// (which card, the virtual card, the security question, where to receive it), a convenient
// branch, the referrer, then "Tiếp tục".
EKycPage {
    id: screen
    objectName: "stepFourPointTwoScreen"

    readonly property bool loaded: EKycStepFourNotifier.leadInfo42Loaded
    readonly property int primeCard: EKycStepFourNotifier.openPrimeCard
    readonly property bool cardWanted: primeCard === 0
    readonly property var request: controller.request

    StepFourPointTwoScreen { id: controller }
    Component.onCompleted: controller.load()

    // A row "label  value" of the account section.
    component InfoRow: Row {
        property alias label: labelText.text
        property alias value: valueText.text
        width: parent.width
        spacing: 8
        Text {
            id: labelText
            width: parent.width * 0.45
            textFormat: Text.PlainText
            color: Theme.textSecondary
            font: Theme.fontBody
            wrapMode: Text.Wrap
        }
        Text {
            id: valueText
            objectName: "value"
            width: parent.width * 0.55 - 8
            horizontalAlignment: Text.AlignRight
            textFormat: Text.PlainText
            color: Theme.textPrimary
            font: Theme.fontEmphasis
            wrapMode: Text.Wrap
        }
    }
    component ErrorLine: Text {
        width: parent.width
        visible: text !== ""
        color: Theme.error
        Accessible.role: Accessible.AlertMessage
        Accessible.name: text
        font: Theme.fontCaption
        wrapMode: Text.Wrap
    }

    // A branch section; `delivery` is the kind shown while the card is wanted.
    component BranchSection: EKycChooseBranch {
        property bool delivery
        objectName: "branchSection"
        provinceInfos: EKycStepFourNotifier.provinceCatalogueHasBranch
        initialProvinceCode: screen.request.receiveCardBranchProvinceCode || ""
        initialDistrictCode: screen.request.receiveCardBranchDistrictCode || ""
        initialBranchCode: screen.request.receiveCardBranchCode || ""
        isBranchError: EKycStepFourNotifier.errorReceiveCardBrannchCode
        onProvinceChanged: (entry) => EKycStepFourNotifier.branchProvinceChosen(entry, delivery)
        onDistrictChanged: (entry) => EKycStepFourNotifier.branchDistrictChosen(entry, delivery)
        onBranchChanged: (entry, address, name) => EKycStepFourNotifier.branchChosen(entry, address, name)
    }
    Component {
        id: deliveryPicker
        EKycChooseAddress {
            objectName: "deliveryAddress"
            provinceInfos: EKycStepFourNotifier.provinceCatalogue
            initialProvinceCode: screen.request.receiveAtHomeProvinceCode || ""
            initialDistrictCode: screen.request.receiveAtHomeDistrictCode || ""
            initialWardCode: screen.request.receiveAtHomeWardsCode || ""
            initialAddress: screen.request.receiveAtHomeDetail || ""
            fieldKey: EKycStepFourNotifier.revision
            isProvinceError: EKycStepFourNotifier.isReceiveAtCurrentAddressProvinceError
            isDistrictError: EKycStepFourNotifier.isReceiveAtCurrentAddressDistrictError
            isWardError: EKycStepFourNotifier.isReceiveAtCurrentAddressWardError
            isAddressError: EKycStepFourNotifier.isReceiveAtCurrentAddressAddressError
            onProvinceChanged: (entry) => EKycStepFourNotifier.deliveryProvinceChosen(entry)
            onDistrictChanged: (entry) => EKycStepFourNotifier.deliveryDistrictChosen(entry)
            onWardChanged: (entry) => EKycStepFourNotifier.deliveryWardChosen(entry)
            onAddressChanged: (text) => EKycStepFourNotifier.deliveryDetailEdited(text)
            onAddressLostFocus: EKycStepFourNotifier.deliveryDetailLostFocus()
        }
    }
    Component {
        id: loadingPicker
        EKycChooseAddressLoading { objectName: "addressLoading" }
    }

    Rectangle {
        id: topBar
        objectName: "topBar"
        width: parent.width
        height: 56
        color: Theme.surface
        z: 1
        // a tap outside the fields takes the keyboard focus away, here as on the page
        MouseArea {
            anchors.fill: parent
            Accessible.ignored: true
            onClicked: screen.forceActiveFocus()
        }
        Item {
            objectName: "backButton"
            width: 48
            height: 48
            anchors.verticalCenter: parent.verticalCenter
            x: 4
            EKycIcon { anchors.centerIn: parent; name: "ic_back.png"; width: 24; height: 24 }
            MouseArea {
                anchors.fill: parent
                Accessible.role: Accessible.Button
                Accessible.name: "Quay lại"
                onClicked: {
                    screen.forceActiveFocus()
                    EKycStepFourNotifier.backFromFourPointTwo()
                }
            }
        }
        Text {
            objectName: "screenTitle"
            anchors.verticalCenter: parent.verticalCenter
            x: 56
            text: "4.2   Xác nhận dịch vụ"
            textFormat: Text.PlainText
            color: Theme.textPrimary
            font: Theme.fontTitle
        }
    }

    FormErrorReveal { id: errors; flickable: page }

    Flickable {
        id: page
        objectName: "stepFourPointTwoPage"
        anchors.fill: parent
        anchors.topMargin: topBar.height
        clip: true
        contentHeight: column.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds

        // a tap outside the fields takes the keyboard focus away
        MouseArea {
            width: parent.width
            height: Math.max(column.implicitHeight + 32, screen.height)
            Accessible.ignored: true
            onClicked: screen.forceActiveFocus()
        }

        Column {
            id: column
            x: 16
            y: 8
            width: screen.width - 32
            spacing: 12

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

            EKycStepFourTitleText { width: parent.width; text: "TÀI KHOẢN THANH TOÁN" }
            InfoRow { objectName: "accountNumberRow"; label: "Số tài khoản:"; value: controller.accountNumberText }
            InfoRow {
                objectName: "feeRow"
                visible: screen.loaded
                label: "Phí mở tài khoản số đẹp:\n(đã bao gồm VAT)"
                value: controller.feeText
            }
            InfoRow { label: "Phí duy trì tài khoản:"; value: "Miễn phí trong năm đầu tiên" }

            Item {
                width: parent.width
                height: Math.max(ombraTitle.implicitHeight, detailButton.implicitHeight)
                // the title wraps beside the button rather than running under it
                EKycStepFourTitleText {
                    id: ombraTitle
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, parent.width - detailButton.width - 8)
                    wrapMode: Text.Wrap
                    text: "NGÂN HÀNG SỐ TAVRIN OMBRA"
                }
                EKycDetailButton {
                    id: detailButton
                    objectName: "detailButton"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Chi tiết"
                    onPressed: controller.showOmbraDetail = !controller.showOmbraDetail
                }
            }
            DetailTavrinOMBRA {
                objectName: "ombraDetail"
                visible: controller.showOmbraDetail
                width: parent.width
            }

            EKycMediumText { width: parent.width; text: "Tên đăng nhập Tavrin OMBRA" }
            EKycEditText {
                objectName: "userNameField"
                width: parent.width
                enabled: EKycStepFourNotifier.shouldEnableUserNameRegisterOmbra
                hintText: "Vui lòng nhập tên đăng nhập Tavrin OMBRA"
                maxLength: 50
                initialText: screen.request.userNameRegisterOmbra || ""
                errorText: EKycStepFourNotifier.userNameError
                fieldKey: EKycStepFourNotifier.revision
                onCallback: (text) => EKycStepFourNotifier.userNameEdited(text)
                onEditTextLostFocus: EKycStepFourNotifier.validateUsernameOMBRA()
            }
            EKycStepFourTitleContentWithDot { width: parent.width; title: "Phương thức nhập OTP"; content: "Smart OTP" }
            EKycStepFourTitleContentWithDot { width: parent.width; title: "Gói dịch vụ"; content: "eKYC" }

            EKycStepFourTitleContentWithDot { width: parent.width; hideDot: true; title: "Email đăng ký dịch vụ"; isRequired: true }
            EKycEditText {
                objectName: "emailField"
                width: parent.width
                hintText: "Vui lòng nhập email để nhận thông tin giao dịch"
                maxLength: 35
                currentTextInputType: Qt.ImhEmailCharactersOnly
                initialText: screen.request.email || ""
                errorText: EKycStepFourNotifier.emailError
                fieldKey: EKycStepFourNotifier.revision
                onCallback: (text) => EKycStepFourNotifier.emailEdited(text)
                onEditTextLostFocus: EKycStepFourNotifier.validateEmail()
            }

            EKycStepFourTitleText { width: parent.width; text: "THẺ RÚT TIỀN VÀ THANH TOÁN QUỐC TẾ" }
            EKycMediumText { width: parent.width; text: "Tôi muốn mở thẻ rút tiền và thanh toán" }
            EKycCheckedButtons {
                objectName: "primeCardButtons"
                width: parent.width
                items: controller.primeCardItems
                selectedIndex: screen.primeCard
                onChanged: (item) => EKycStepFourNotifier.choosePrimeCard(item.index)
                property bool fieldInError: EKycStepFourNotifier.errCardRegister !== ""
            }
            ErrorLine { objectName: "cardRegisterError"; text: EKycStepFourNotifier.errCardRegister }

            EKycStepFourTitleContentWithDot {
                objectName: "nameInCardRow"
                visible: screen.cardWanted
                width: parent.width
                hideDot: true
                title: "Tên in trên thẻ:"
                content: controller.nameInCard
            }

            // the cards on offer, while the card is wanted or not answered yet
            Loader {
                objectName: "cardsSlot"
                width: parent.width
                active: screen.primeCard !== 1
                visible: active
                // several cards on offer and none chosen at the submission
                property bool fieldInError: EKycStepFourNotifier.cardChoiceMissing
                sourceComponent: controller.cards.length >= 2 ? multipleCards : singleCard
            }
            Component {
                id: singleCard
                Item {
                    implicitHeight: controller.cards.length > 0 ? single.implicitHeight
                                    : controller.cardsState === "failed" ? cardsFailed.implicitHeight
                                    : controller.cardsState === "none" ? noCards.implicitHeight : 48
                    EKycSingleCard {
                        id: single
                        objectName: "singleCard"
                        visible: controller.cards.length > 0 && controller.isBaseUrlLoaded
                        width: parent.width
                        cards: controller.cards
                        cardName: controller.cards.length > 0 ? controller.cards[0].cardName : ""
                        imageUrl: controller.cards.length > 0 ? controller.cards[0].imageUrl : ""
                    }
                    EKycProgressCircle {
                        objectName: "cardsLoading"
                        visible: controller.cardsState === "loading"
                        anchors.centerIn: parent
                        width: 24
                        height: 24
                    }
                    EKycMediumText {
                        id: noCards
                        objectName: "noCardsText"
                        visible: controller.cardsState === "none"
                        width: parent.width
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Hiện chưa có thẻ phù hợp để đăng ký."
                    }
                    Column {
                        id: cardsFailed
                        objectName: "cardsFailedPanel"
                        visible: controller.cardsState === "failed"
                        width: parent.width
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 8
                        EKycMediumText {
                            width: parent.width
                            text: "Không tải được danh sách thẻ."
                            color: Theme.error
                        }
                        EKycButtonActionNoBg {
                            objectName: "cardsRetryButton"
                            width: parent.width
                            text: "Thử lại"
                            onPressed: controller.reloadCards()
                        }
                    }
                }
            }
            Component {
                id: multipleCards
                EKycMultipleCards {
                    objectName: "multipleCards"
                    cards: controller.cards
                    initialCardType: screen.request.cardRegister || ""
                    onChanged: (card, index) => EKycStepFourNotifier.chooseCard(card.cardType)
                }
            }

            EKycOpenVirtualCard {
                objectName: "openVirtualCard"
                visible: screen.primeCard !== 1
                width: parent.width
                initialAnswer: screen.request.answerQuestion || ""
                fieldKey: EKycStepFourNotifier.revision
            }

            // no card: only the convenient branch (kind A)
            Column {
                objectName: "branchWithoutCard"
                visible: !screen.cardWanted
                width: parent.width
                spacing: 12
                EKycStepFourTitleWithHouse { width: parent.width; text: "Lựa chọn chi nhánh thuận tiện giao dịch" }
                Loader {
                    width: parent.width
                    active: screen.loaded && !screen.cardWanted
                    sourceComponent: Component { BranchSection { delivery: false } }
                }
            }

            // the card wanted: where to receive it, then the convenient branch (kind B)
            Column {
                objectName: "cardDelivery"
                visible: screen.cardWanted
                width: parent.width
                spacing: 12
                EKycStepFourTitleWithHouse {
                    width: parent.width
                    text: "Lựa chọn địa chỉ nhận thẻ"
                    note: " (Miễn phí vận chuyển)"
                }
                EKycMediumText { width: parent.width; text: "Tôi muốn nhận thẻ tại" }
                EKycCheckedButtons {
                    objectName: "receiveCardButtons"
                    width: parent.width
                    items: controller.receiveCardItems
                    selectedIndex: EKycStepFourNotifier.receiveCardAt
                    onChanged: (item) => EKycStepFourNotifier.chooseReceiveCardAt(item.index)
                }
                Loader {
                    objectName: "deliverySlot"
                    width: parent.width
                    active: screen.cardWanted && EKycStepFourNotifier.receiveCardAt === 0
                    visible: active
                    sourceComponent: screen.loaded ? deliveryPicker : loadingPicker
                }
                EKycStepFourTitleWithHouse {
                    visible: screen.loaded && EKycStepFourNotifier.receiveCardAt === 0
                    width: parent.width
                    text: "Lựa chọn chi nhánh thuận tiện giao dịch"
                }
                Loader {
                    width: parent.width
                    active: screen.cardWanted && (screen.loaded || EKycStepFourNotifier.receiveCardAt === 1)
                    sourceComponent: Component { BranchSection { delivery: true } }
                }
            }

            EKycStepFourTitleWithPerson { width: parent.width }
            EKycEditText {
                objectName: "daoField"
                width: parent.width
                enabled: EKycStepFourNotifier.isDaoEditable
                hintText: "Nhập mã người giới thiệu"
                maxLength: 10
                initialText: EKycStepFourNotifier.daoNumber
                fieldKey: EKycStepFourNotifier.revision
                onCallback: (text) => EKycStepFourNotifier.setDaoNumber(text)
                onEditTextLostFocus: controller.referrerLostFocus()
            }
            Text {
                objectName: "daoName"
                visible: text !== ""
                width: parent.width
                text: EKycStepFourNotifier.daoName
                textFormat: Text.PlainText
                color: Theme.textPrimary
                font: Theme.fontBody
            }
            ErrorLine { objectName: "daoError"; text: EKycStepFourNotifier.daoError }

            Item { width: 1; height: 12 }
            EKycButtonAction {
                objectName: "continueButton"
                width: parent.width
                text: "Tiếp tục"
                isEnabled: screen.loaded
                isLoading: EKycStepFourNotifier.isLoading
                onPressed: {
                    screen.forceActiveFocus()
                    EKycStepFourNotifier.submitPointTwo()
                    errors.reveal()
                }
            }
        }
    }
}
