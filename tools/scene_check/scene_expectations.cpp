/*
 * Reads the verdicts a scene file promises for each route and rejects a malformed section before
 * any camera is opened. Each entry is normalised to a list and its route checked through
 * screenKind, which also tells callers which check to run.
 */
#include "scene_expectations.h"

#include <QJsonArray>
#include <QJsonObject>
#include <stdexcept>

#include "platform/camera/camera_scene.h"

namespace {

[[noreturn]] void invalid(const QString &why)
{
    throw std::runtime_error(why.toStdString());
}

} // namespace

std::vector<RouteExpectation> readExpectations(const QString &sceneFile)
{
    const QJsonObject scene = ekyc::CameraScene::readJson(sceneFile);
    const QJsonObject expect = scene.value(QStringLiteral("expect")).toObject();
    // toObject gives an empty object for a missing or wrongly typed value, so those cases end here
    // too.
    if (expect.isEmpty()) invalid(QStringLiteral("no \"expect\" section: say what each screen concludes"));
    std::vector<RouteExpectation> expectations;
    for (auto it = expect.begin(); it != expect.end(); ++it) {
        RouteExpectation expectation{it.key(), {}};
        if (it->isString()) {
            expectation.verdicts << it->toString();
        } else {
            // A value that is neither string nor array yields an empty list, and a non-string
            // element an empty string; the test below rejects both.
            for (const QJsonValue &verdict : it->toArray()) expectation.verdicts << verdict.toString();
        }
        if (expectation.verdicts.isEmpty() || expectation.verdicts.contains(QString()))
            invalid(QStringLiteral("\"%1\": expected a verdict or a list of verdicts").arg(it.key()));
        // Called only for its throw on an unknown route.
        screenKind(expectation.route);
        expectations.push_back(expectation);
    }
    // One-way check: a route may be in "expect" without being in "screens".
    for (const QString &route : scene.value(QStringLiteral("screens")).toObject().keys())
        if (!expect.contains(route)) invalid(QStringLiteral("\"%1\" is in \"screens\" but not in \"expect\"").arg(route));
    return expectations;
}

ScreenKind screenKind(const QString &route)
{
    if (route == QLatin1String("/step_three_front_camera") || route == QLatin1String("/capture_front_id"))
        return ScreenKind::cardFront;
    if (route == QLatin1String("/step_three_back_camera") || route == QLatin1String("/capture_back_id"))
        return ScreenKind::cardBack;
    if (route == QLatin1String("/step_three_liveness") || route == QLatin1String("/capture_liveness"))
        return ScreenKind::face;
    invalid(QStringLiteral("\"%1\" is not a capture screen's route").arg(route));
}
