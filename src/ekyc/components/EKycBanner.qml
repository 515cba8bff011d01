import QtQuick
import QtQuick.Window
import Ekyc

// The partner banner at the top of each step. `bannerHeight` 0 asks the banner to work its
// height out from the configured logo: screen width / ratio + 8, the ratio being the configured
// logo ratio when above 0 and 3 otherwise. The logo is shown centred above an 8-high gap; while it
// loads, or when it cannot be loaded, the banner keeps its height and stays blank.
Item {
    id: root
    property real bannerHeight: 0
    property real screenWidth: Window.width > 0 ? Window.width : width
    readonly property string logo: AppConfig.logo
    readonly property real ratio: AppConfig.logoRatio !== undefined && AppConfig.logoRatio > 0 ? AppConfig.logoRatio : 3
    readonly property real effectiveHeight:
        bannerHeight === 0 && logo !== "" ? screenWidth / ratio + 8 : bannerHeight
    readonly property alias logoStatus: image.status

    implicitWidth: screenWidth
    implicitHeight: effectiveHeight
    height: effectiveHeight

    Image {
        id: image
        objectName: "logo"
        visible: root.logo !== "" && status === Image.Ready
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.width
        height: Math.max(0, root.effectiveHeight - 8)
        source: root.logo
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        cache: true
        smooth: true
        mipmap: true
    }
}
