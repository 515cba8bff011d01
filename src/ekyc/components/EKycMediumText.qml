import QtQuick
import Ekyc

// Body text of the module: grey, in the medium face.
Text {
    textFormat: Text.PlainText
    property int fontSize: 14          // before the platform's text scale
    property int fontWeight: Font.Normal
    // "normal" or "italic"
    property string fontStyle: "normal"
    property int textAlign: Text.AlignLeft

    color: Theme.textSecondary
    font.family: Theme.familyMedium
    font.pixelSize: Theme.px(fontSize)
    font.weight: fontWeight
    font.italic: fontStyle === "italic"
    horizontalAlignment: textAlign
    wrapMode: Text.Wrap
}
