import QtQuick
import QtQuick.Controls
import Ekyc

// The module's window: the page stack, the overlays above it (dialogs, sheets, toasts) and the
// global loading overlay above everything.
Window {
    id: window
    width: 360
    height: 780
    title: ""
    color: Theme.surface
    // the styles in use, for a host's checks of the screens (sizes at the platform's text scale)
    readonly property QtObject theme: Theme

    // Sized by the window, not by its content item: a window the host keeps hidden is never laid
    // out, and the screens (the capture window over the camera picture) need their real size.
    StackView {
        id: stack
        objectName: "routeStack"
        width: window.width
        height: window.height
        font.family: Theme.familyRegular

        // The stack follows the navigator's pages one for one: a replacement takes the place of
        // the top page only.
        Connections {
            target: ModuleNavigator
            function onPagePushed(url, properties, replace) {
                if (replace)
                    stack.replace(stack.currentItem, url, properties, StackView.Immediate)
                else
                    stack.push(url, properties, StackView.Immediate)
            }
            function onPagePopped() { stack.pop(StackView.Immediate) }
        }
    }

    Repeater {
        model: ModuleNavigator.overlays
        delegate: Loader {
            required property url url
            required property var properties
            required property int pageDepth
            x: 0
            y: 0
            width: window.width
            height: window.height
            z: 1
            // an overlay opened under a later page stays hidden until that page is gone
            visible: pageDepth === ModuleNavigator.pageDepth
            Component.onCompleted: setSource(url, properties)
        }
    }

    LoadingOverlay {
        width: window.width
        height: window.height
        z: 2
    }
}
