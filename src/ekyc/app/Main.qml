import QtQuick
import Ekyc

Rectangle {
    color: AppConfig.getColor
}
