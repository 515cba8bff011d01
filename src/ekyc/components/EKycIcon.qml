import QtQuick
import QtQuick.Window

// A picture from the module's assets, decoded at the size it is shown so that the 3x artwork
// stays crisp and light: EKycIcon { name: "ic_back.png"; width: 24; height: 24 }.
Image {
    property string name

    source: name === "" ? "" : "qrc:/assets/images/" + name
    fillMode: Image.PreserveAspectFit
    smooth: true
    mipmap: true
    sourceSize.width: width > 0 ? Math.ceil(width * Screen.devicePixelRatio) : undefined
    sourceSize.height: height > 0 ? Math.ceil(height * Screen.devicePixelRatio) : undefined
}
