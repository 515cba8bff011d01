import QtQuick
import QtQuick.Controls
import Ekyc

// The global loading overlay: dims the screen, blocks touches and spins while work is running.
Rectangle {
    objectName: "globalLoadingOverlay"
    visible: GlobalLoader.visible
    color: Theme.scrimLoading

    MouseArea { anchors.fill: parent; Accessible.ignored: true }   // swallows every touch while loading

    BusyIndicator {
        anchors.centerIn: parent
        Accessible.name: "Đang tải"
        running: parent.visible
    }
}
