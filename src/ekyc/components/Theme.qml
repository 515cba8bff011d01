pragma Singleton
import QtQuick
import Ekyc

// The module's colours and text styles. Screens and components name a role here rather than
// repeating a literal, so a colour or a type size changes in one place.
QtObject {
    // The host's colour (configuration "color"): actions, links, selected choices, reached steps.
    readonly property color host: AppConfig.getColor

    // Text.
    readonly property color textPrimary: "#2B343D"
    readonly property color textSecondary: "#6D767E"
    readonly property color hint: "#A7ADB2"          // labels, placeholders, marks not yet reached
    readonly property color error: "#E10700"
    readonly property color captureMessage: "#E20600"   // under an ID-card capture window
    readonly property color dialogText: "#333333"
    readonly property color textOnColour: "#FFFFFF"  // over the host colour or a dark layer

    // Surfaces and lines.
    readonly property color surface: "#FFFFFF"
    readonly property color surfaceTranslucent: "#CCFFFFFF"
    readonly property color field: "#E7E6E6"         // an input's background
    readonly property color fieldDisabled: "#EFEFEF"
    readonly property color selection: "#C8E6C9"     // selected text in an input
    readonly property color border: "#DFE6E8"
    readonly property color divider: "#F1F4F5"       // also a pressed list row
    readonly property color dashedLine: "#DFE2E3"
    readonly property color stripe: "#F2F2F2"        // every other table row
    readonly property color outline: "#C4C4C4"       // a secondary button's edge and label
    readonly property color disabledFill: "#4CC4C4C4"
    readonly property color stepIdle: "#D0D0D0"      // a step circle not yet reached
    readonly property color panel: "#F4F5F6"          // a light grey card of label-value rows
    readonly property color summary: "#FAFAFA"        // the success screen's summary box
    readonly property color captureMessageFill: "#19E20600"
    readonly property color cameraBackground: "#000000" // behind a camera picture not yet shown
    readonly property color partnerCaptureOverlay: "#CC000000" // around a partner capture window
    readonly property color partnerCaptureMessageFill: "#FCDDDE"

    // Layers over the screen.
    readonly property color scrimLoading: "#66000000"
    readonly property color scrimDialog: "#8A000000"
    readonly property color scrimSheet: "#D9000000"
    readonly property color toast: "#B2000000"
    readonly property color toastError: "#B2E10700"

    // Camera screens.
    readonly property color cameraControl: "#99C0C2C5"    // a round control over the picture
    readonly property color recording: "#FF0600"          // the badge while a video records

    // Font families (the bundled faces).
    readonly property string familyRegular: "svn_gilroy"
    readonly property string familyMedium: "svn_gilroy_medium"
    readonly property string familySemibold: "svn_gilroy_semibold"
    readonly property string familyBold: "svn_gilroy_bold"
    // The partner capture screens' face, by platform.
    readonly property string familyPartnerIOS: "sf_pro_medium"
    readonly property string familyPartner: "roboto_medium"

    // The platform's text-size factor (the customer's "larger text" setting). Every font size
    // goes through px(), so texts grow with it; layouts let them wrap or grow their boxes.
    readonly property real textScale: AppConfig.textScale
    function px(size) { return Math.round(size * textScale) }

    // Text styles, by role.
    readonly property font fontTitle: Qt.font({family: familyBold, bold: true, pixelSize: px(20)})
    readonly property font fontBody: Qt.font({family: familyMedium, pixelSize: px(14)})
    readonly property font fontBodySelected: Qt.font({family: familyMedium, weight: Font.DemiBold, pixelSize: px(14)})
    readonly property font fontBodySmall: Qt.font({family: familyMedium, pixelSize: px(13)})
    readonly property font fontCaption: Qt.font({family: familyMedium, pixelSize: px(12)})
    readonly property font fontFormerPrice: Qt.font({family: familyMedium, pixelSize: px(12), strikeout: true})
    readonly property font fontFootnote: Qt.font({family: familyMedium, pixelSize: px(10)})
    readonly property font fontButton: Qt.font({family: familySemibold, pixelSize: px(16)})
    readonly property font fontStepTitle: Qt.font({family: familySemibold, weight: Font.DemiBold, pixelSize: px(16)})
    readonly property font fontEmphasisLarge: Qt.font({family: familySemibold, pixelSize: px(15)})
    readonly property font fontEmphasis: Qt.font({family: familySemibold, pixelSize: px(14)})
    readonly property font fontLink: Qt.font({family: familySemibold, pixelSize: px(14), underline: true})
    readonly property font fontLinkLarge: Qt.font({family: familySemibold, pixelSize: px(15), underline: true})
    readonly property font fontEmphasisSmall: Qt.font({family: familySemibold, pixelSize: px(13)})
    readonly property font fontBadge: Qt.font({family: familySemibold, pixelSize: px(12)})
    readonly property font fontDigit: Qt.font({family: familySemibold, pixelSize: px(20)})
    readonly property font fontCountdown: Qt.font({family: familyBold, bold: true, pixelSize: px(80)})
    readonly property font fontGuidance: Qt.font({family: familyMedium, weight: Font.Medium, pixelSize: px(18)})
    readonly property font fontSectionTitle: Qt.font({family: familyBold, bold: true, pixelSize: px(18)})
    // Dialogs and toasts keep the platform's face.
    readonly property font fontDialogTitle: Qt.font({bold: true, pixelSize: px(18)})
    readonly property font fontMessage: Qt.font({pixelSize: px(15)})
}
