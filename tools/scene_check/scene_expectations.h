#pragma once
#include <QString>
#include <QStringList>
#include <vector>

// What a scene file promises: its "expect" section names, per route, what the capture screen on
// that route concludes from what the camera shows there.
//
//   "expect": {
//     "/step_three_front_camera": "valid_front_chip",          a card screen: the card outcome
//     "/capture_back_id": "valid_back_chip",                   the partner back page (no route
//                                                              name: the camera's next opening)
//     "/step_three_liveness": ["centred", "turned left", ...]  a face screen: one verdict per
//   }                                                          picture of the shot's sequence
struct RouteExpectation {
    QString route;
    QStringList verdicts;
};

// Throws std::runtime_error when the section is missing or malformed.
std::vector<RouteExpectation> readExpectations(const QString &sceneFile);

// The screens the check knows and how it drives them.
enum class ScreenKind { cardFront, cardBack, face };
// Throws std::runtime_error for a route no capture screen has.
ScreenKind screenKind(const QString &route);
