import QtQuick
import Ekyc

// The root of every screen reached through the route table. The navigator gives each page
// `routeName` (its route's name; "" for a generated route such as the OTP screen) and
// `routeArguments` (the arguments given at navigation; undefined for a generated route).
Rectangle {
    property string routeName
    property var routeArguments
    color: Theme.surface
}
