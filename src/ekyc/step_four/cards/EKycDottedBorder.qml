import QtQuick
import QtQuick.Shapes
import Ekyc

// A dotted outline around its parent's box (the card panels' boxes).
Shape {
    id: root
    ShapePath {
        strokeColor: Theme.outline
        strokeWidth: 1
        strokeStyle: ShapePath.DashLine
        dashPattern: [2, 3]
        fillColor: "transparent"
        startX: 0.5; startY: 0.5
        PathLine { x: root.width - 0.5; y: 0.5 }
        PathLine { x: root.width - 0.5; y: root.height - 0.5 }
        PathLine { x: 0.5; y: root.height - 0.5 }
        PathLine { x: 0.5; y: 0.5 }
    }
}
