import QtQuick
import Ekyc

// "• title (*) content": a bold dot (unless `hideDot`), the title, a red " (*)" when
// `isRequired`, and the content in bold. The content wraps when the line is too narrow.
Item {
    id: root
    property string title
    property string content
    property bool isRequired: false
    property bool hideDot: false

    implicitWidth: heading.implicitWidth + 4 + contentMetrics.advanceWidth + 1
    implicitHeight: Math.max(heading.implicitHeight, contentText.height)

    Row {
        id: heading
        spacing: 0
        EKycMediumText {
            visible: !root.hideDot
            text: "•"
            fontSize: 14
            fontWeight: Font.Bold
        }
        Item { visible: !root.hideDot; width: 8; height: 1 }
        EKycMediumText {
            id: titleLabel
            objectName: "title"
            text: root.title
            fontSize: 14
        }
        EKycMediumText {
            objectName: "required"
            anchors.baseline: titleLabel.baseline
            visible: root.isRequired
            text: " (*)"
            fontSize: 12
            color: Theme.error
            Accessible.ignored: true   // a mark beside the title, not a message
        }
    }

    EKycMediumText {
        id: contentText
        objectName: "content"
        x: heading.width + 4
        width: Math.min(contentMetrics.advanceWidth + 1, Math.max(0, root.width - x))
        text: root.content
        fontSize: 14
        fontWeight: Font.Bold
    }

    // the content's one-line width, kept apart from its laid-out width so the two never chase each other
    TextMetrics {
        id: contentMetrics
        font: contentText.font
        text: root.content
    }
}
