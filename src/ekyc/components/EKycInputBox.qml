import QtQuick
import QtQuick.Controls.Basic

// The input look the module's text fields share: light grey fill, dark text, grey hint, no
// character counter. The outline is white while the field has focus; without focus it is red
// while `showError` holds, white otherwise.
TextField {
    id: input
    property bool showError: false

    implicitHeight: 48
    leftPadding: 16
    rightPadding: 16
    topPadding: 12
    bottomPadding: 12
    color: enabled ? "#2B343D" : "#6D767E"
    placeholderTextColor: "#A7ADB2"
    selectionColor: "#C8E6C9"
    selectedTextColor: "#2B343D"
    font.family: "svn_gilroy_medium"
    font.pixelSize: 14
    verticalAlignment: TextInput.AlignVCenter
    selectByMouse: true

    background: Rectangle {
        objectName: "inputBackground"
        radius: 8
        color: input.enabled ? "#E7E6E6" : "#EFEFEF"
        border.width: 1
        border.color: !input.activeFocus && input.showError ? "#E10700" : "#FFFFFF"
    }
}
