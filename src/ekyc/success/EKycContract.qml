import QtQuick
import Ekyc

// The registration form and contract, as the service serves it to this session, in a web view.
// A spinner until the page has been drawn; when it cannot be fetched or drawn, a message with
// "Thử lại". "Đồng ý" returns to the confirmation in every case.
EKycPage {
    id: screen
    objectName: "contractScreen"

    ContractPageController { id: controller }
    Component.onCompleted: controller.load()

    MouseArea {
        anchors.fill: parent
        Accessible.ignored: true
        onClicked: screen.forceActiveFocus()   // a tap outside hides the keyboard
    }

    Column {
        anchors { top: parent.top; topMargin: 24; horizontalCenter: parent.horizontalCenter }
        width: parent.width * 0.9
        spacing: 16

        Text {
            objectName: "contractTitle"
            width: parent.width
            text: "Thông tin hợp đồng"
            font: Theme.fontDialogTitle
            color: Theme.textPrimary
            horizontalAlignment: Text.AlignHCenter
        }

        Rectangle {
            objectName: "contractBox"
            width: parent.width
            height: screen.height * 0.7
            radius: 20
            border.color: Theme.border
            border.width: 1
            color: Theme.surface
            clip: true

            // the web view's file is loaded only when there is a page to show: the web engine
            // starts with the first contract, not with the module's screens
            Loader {
                id: web
                anchors { fill: parent; margins: 16 }
                active: controller.isContractUrlLoaded
                source: "EKycContractWebView.qml"
                onLoaded: item.show(controller.html, controller.baseUrl)
            }
            Connections {
                target: web.item
                function onRendered(succeeded) { controller.pageRendered(succeeded) }
            }

            // the web view draws over everything in its place, so the spinner sits on a cover
            Rectangle {
                objectName: "contractLoading"
                anchors { fill: parent; margins: 1 }
                radius: 20
                color: Theme.surface
                visible: controller.phase === ContractPageController.Fetching
                         || controller.phase === ContractPageController.Rendering
                EKycProgressCircle {
                    anchors.centerIn: parent
                    width: 36
                    height: 36
                    color: Theme.host
                }
            }

            Column {
                objectName: "contractFailure"
                anchors.centerIn: parent
                width: parent.width - 48
                spacing: 16
                visible: controller.phase === ContractPageController.Failed

                Text {
                    objectName: "contractFailureText"
                    width: parent.width
                    text: controller.failure
                    textFormat: Text.PlainText
                    font: Theme.fontMessage
                    color: Theme.error
                    Accessible.role: Accessible.AlertMessage
                    Accessible.name: text
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
                EKycButtonActionNoBg {
                    objectName: "contractRetry"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 160
                    text: "Thử lại"
                    onPressed: controller.load()
                }
            }
        }

        EKycButtonAction {
            objectName: "contractAgree"
            width: parent.width
            text: "Đồng ý"
            onPressed: controller.agree()
        }
    }
}
