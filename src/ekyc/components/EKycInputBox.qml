import QtQuick
import QtQuick.Controls.Basic
import Ekyc

// The input look the module's text fields share: light grey fill, dark text, grey hint, no
// character counter. The outline is white while the field has focus; without focus it is red
// while `showError` holds, white otherwise.
TextField {
    id: input
    property bool showError: false
    // what the field asks for, read out by a screen reader (the hint when no label is given)
    property string label

    Accessible.role: Accessible.EditableText
    Accessible.name: label !== "" ? label : placeholderText
    Accessible.description: placeholderText

    implicitHeight: 48
    leftPadding: 16
    rightPadding: 16
    topPadding: 12
    bottomPadding: 12
    color: enabled ? Theme.textPrimary : Theme.textSecondary
    placeholderTextColor: Theme.hint
    selectionColor: Theme.selection
    selectedTextColor: Theme.textPrimary
    font: Theme.fontBody
    verticalAlignment: TextInput.AlignVCenter
    selectByMouse: true

    background: Rectangle {
        objectName: "inputBackground"
        radius: 8
        color: input.enabled ? Theme.field : Theme.fieldDisabled
        border.width: 1
        border.color: !input.activeFocus && input.showError ? Theme.error : Theme.surface
    }
}
