import QtQuick
import Ekyc

// A review of what the service read from one side of the ID card: the picture, the fields, and
// "Chụp lại" / "Tiếp tục".
EKycPage {
    id: screen
    property string title
    property var picture                 // QImage
    // [{label, value, place}]: `place` rows are the place of issue, which may run long
    property var rows: []

    signal retake()
    signal confirm()

    Flickable {
        anchors.fill: parent
        anchors.bottomMargin: buttons.height + 32
        contentHeight: column.implicitHeight + 24
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            x: 16
            y: 56
            width: screen.width - 32
            spacing: 20

            Text {
                textFormat: Text.PlainText
                objectName: "reviewTitle"
                width: parent.width
                text: screen.title
                color: Theme.textPrimary
                font: Theme.fontStepTitle
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }

            Picture {
                objectName: "reviewPicture"
                anchors.horizontalCenter: parent.horizontalCenter
                width: screen.width - 116
                height: 160
                radius: 8
                fit: true
                image: screen.picture
            }

            Rectangle {
                objectName: "reviewCard"
                width: parent.width
                height: fields.implicitHeight + 32
                radius: 14
                color: Theme.panel

                Column {
                    id: fields
                    x: 16
                    y: 16
                    width: parent.width - 32
                    spacing: 12

                    Repeater {
                        model: screen.rows
                        Column {
                            required property var modelData
                            required property int index
                            objectName: "reviewRow_" + modelData.label
                            width: fields.width
                            spacing: 12

                            Rectangle {
                                visible: index > 0
                                width: parent.width
                                height: 1
                                color: Theme.border
                            }
                            EKycLabelInfo {
                                visible: !modelData.place
                                label: modelData.label
                                value: modelData.value
                            }
                            EKycLabelInfoCMND {
                                visible: modelData.place === true
                                value: modelData.value
                                screenWidth: screen.width
                            }
                        }
                    }
                }
            }

            EKycMediumText {
                width: parent.width
                text: "Vui lòng xác nhận để đảm bảo thông tin chính xác"
                fontStyle: "italic"
                textAlign: Text.AlignHCenter
            }
        }
    }

    Row {
        id: buttons
        x: 16
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        width: parent.width - 32
        spacing: 16

        EKycButtonActionNoBg {
            objectName: "retakeButton"
            width: (parent.width - 16) / 2
            height: 48
            text: "Chụp lại"
            onPressed: screen.retake()
        }
        EKycButtonAction {
            objectName: "confirmButton"
            width: (parent.width - 16) / 2
            height: 48
            text: "Tiếp tục"
            onPressed: screen.confirm()
        }
    }
}
