import QtQuick
import Ekyc

// The virtual card question and the card's activation details: the security question and its
// answer. The question starts at the first one each time the panel is made; what the customer
// picks or types goes straight into the step 4.2 answers.
Column {
    id: root
    // the answer already given, and the key that makes the answer field start from it again
    property string initialAnswer
    property var fieldKey
    property int selectedQuestionIndex: 0

    spacing: 12

    EKycMediumText { width: root.width; text: "Tôi muốn nhận thêm thẻ phi vật lý (Thẻ ảo) không?" }
    EKycCheckedButtons {
        objectName: "virtualCardButtons"
        width: root.width
        items: [{index: 0, name: "Có", tag: "true"}, {index: 1, name: "Không", tag: "false"}]
        selectedIndex: EKycStepFourNotifier.openVirtualCard
        onChanged: (item) => EKycStepFourNotifier.chooseVirtualCard(item.index)
        property bool fieldInError: EKycStepFourNotifier.errorVirtualCard !== ""
    }
    Text {
        textFormat: Text.PlainText
        objectName: "virtualCardError"
        visible: text !== ""
        width: root.width
        text: EKycStepFourNotifier.errorVirtualCard
        color: Theme.error
        Accessible.role: Accessible.AlertMessage
        Accessible.name: text
        font: Theme.fontCaption
        wrapMode: Text.Wrap
    }

    EKycStepFourTitleWithCard { width: root.width }
    EKycMediumText { width: root.width; text: "Lựa chọn câu hỏi bảo mật" }
    EKycDropDownButton {
        objectName: "secretQuestionDropDown"
        width: root.width
        items: [{index: 0, name: "Họ và tên mẹ chủ thẻ", tag: "SQM"},
                {index: 1, name: "Tên trường tiểu học của chủ thẻ", tag: "SQS"}]
        selectedIndex: root.selectedQuestionIndex
        onChanged: (index) => {
            root.selectedQuestionIndex = index
            EKycStepFourNotifier.chooseSecretQuestion(items[index].tag)
        }
    }
    EKycEditText {
        objectName: "answerField"
        visible: EKycStepFourNotifier.leadInfo42Loaded
        width: root.width
        title: "Nhập câu trả lời"
        hintText: "Nhập thông tin"
        maxLength: 35
        initialText: root.initialAnswer
        fieldKey: root.fieldKey
        onCallback: (text) => EKycStepFourNotifier.answerEdited(text)
        // its error line is the one below, kept by the holder
        fieldInError: EKycStepFourNotifier.answerError !== ""
    }
    Text {
        textFormat: Text.PlainText
        objectName: "answerError"
        visible: text !== ""
        width: root.width
        text: EKycStepFourNotifier.answerError
        color: Theme.error
        Accessible.role: Accessible.AlertMessage
        Accessible.name: text
        font: Theme.fontCaption
        wrapMode: Text.Wrap
    }
}
