import QtQuick
import Ekyc

// A step-four section title: the text alone, bold, in the theme colour.
EKycMediumText {
    fontSize: 14
    fontWeight: Font.Bold
    color: Theme.host
}
