import QtQuick
import Ekyc

// The blank route "/": it only waits for the host's configuration.
EKycPage {
    objectName: "splashScreen"
    color: "transparent"
    SplashScreenController {}
}
