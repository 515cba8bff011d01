import QtQuick
import Ekyc

// The blank route "/": it only waits for the host's configuration.
Item {
    objectName: "splashScreen"
    SplashScreenController {}
}
