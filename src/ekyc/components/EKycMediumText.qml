import QtQuick

// Body text of the module: grey, "svn_gilroy_medium".
Text {
    property int fontSize: 14
    property int fontWeight: Font.Normal
    // "normal" or "italic"
    property string fontStyle: "normal"
    property int textAlign: Text.AlignLeft

    color: "#6D767E"
    font.family: "svn_gilroy_medium"
    font.pixelSize: fontSize
    font.weight: fontWeight
    font.italic: fontStyle === "italic"
    horizontalAlignment: textAlign
    wrapMode: Text.Wrap
}
