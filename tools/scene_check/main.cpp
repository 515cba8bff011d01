// Checks that every camera scene shows each capture screen what the scene promises: the scene's
// camera is opened as the screen opens it, and what it delivers goes through the analysis
// package as the screen sends it (see card_check.h and face_check.h). The build runs it over
// every scene file and fails when one does not hold.
//
//   ekyc-scene-check [--verbose] SCENE.json...   (the models from EKYC_MODELS_DIR or the build's)
//
// It lists what does not hold (--verbose: every reading) and ends with a count.
#include <QFileInfo>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <cstdio>

#include "card_check.h"
#include "face_check.h"
#include "scene_expectations.h"

using namespace ekyc;

namespace {

// The middle of each picture of the shot's sequence (its start for a still picture).
std::vector<qint64> sampleTimes(const SceneShot &shot)
{
    if (shot.frames.size() == 1) return {0};
    std::vector<qint64> times;
    qint64 start = 0;
    for (const SceneFrame &frame : shot.frames) {
        times.push_back(start + frame.durationMs / 2);
        start += frame.durationMs;
    }
    return times;
}

// The shot a face screen sees: its route's, or the liveness camera's own.
const SceneShot &faceShot(const CameraScene &scene, const QString &route)
{
    const auto screen = scene.screens.find(route);
    const QString name = screen != scene.screens.end() ? screen->second : scene.cameras.at(1).shot;
    return scene.shots.at(name);
}

class SceneCheck {
public:
    SceneCheck(QString sceneName, bool verbose) : m_sceneName(std::move(sceneName)), m_verbose(verbose) {}
    int checked = 0;
    int failures = 0;

    void report(const QString &route, const QString &what, const QString &unmet)
    {
        ++checked;
        if (!unmet.isEmpty()) ++failures;
        if (unmet.isEmpty() && !m_verbose) return;
        std::printf("%s %-26s %-44s %s\n", unmet.isEmpty() ? "ok  " : "FAIL", qPrintable(m_sceneName + QLatin1Char(' ') + route),
                    qPrintable(what), qPrintable(unmet));
    }

    void checkCard(const CameraScene &scene, const RouteExpectation &expectation, CheckClock &clock)
    {
        const QString &expected = expectation.verdicts.first();
        if (expectation.verdicts.size() != 1) return report(expectation.route, QString(), QStringLiteral("a card screen takes one outcome"));
        const CardReading reading = readCard(scene, expectation.route, clock);
        report(expectation.route, QStringLiteral("still (iOS): ") + expected,
               reading.still == expected ? QString() : QStringLiteral("got ") + reading.still);
        report(expectation.route, QStringLiteral("frame (Android): ") + expected,
               reading.frame == expected ? QString() : QStringLiteral("got ") + reading.frame);
    }

    void checkFace(const CameraScene &scene, const RouteExpectation &expectation, CheckClock &clock)
    {
        const SceneShot &shot = faceShot(scene, expectation.route);
        const std::vector<qint64> times = sampleTimes(shot);
        if (times.size() != size_t(expectation.verdicts.size()))
            return report(expectation.route, QString(),
                          QStringLiteral("%1 verdicts for %2 pictures").arg(expectation.verdicts.size()).arg(times.size()));
        const std::vector<FaceReading> readings = readFaces(scene, expectation.route, times, clock);
        for (size_t i = 0; i < readings.size(); ++i)
            report(expectation.route,
                   QStringLiteral("%1 at %2 s: %3").arg(QFileInfo(shot.pictureAt(times[i])).fileName()).arg(times[i] / 1000.0)
                       .arg(expectation.verdicts[qsizetype(i)]),
                   unmetVerdict(expectation.verdicts[qsizetype(i)], readings[i]));
    }

private:
    QString m_sceneName;
    bool m_verbose;
};

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    // The analysis package's own diagnostics would drown the listing (QT_LOGGING_RULES="ekyc=true"
    // brings them back).
    QLoggingCategory::setFilterRules(QStringLiteral("ekyc=false"));
    QStringList files = app.arguments().mid(1);
    const bool verbose = files.removeAll(QStringLiteral("--verbose")) > 0;
    if (files.isEmpty()) {
        std::fprintf(stderr, "usage: ekyc-scene-check [--verbose] SCENE.json...\n");
        return 2;
    }
    int checked = 0, failures = 0;
    for (const QString &file : files) {
        SceneCheck check(QFileInfo(file).fileName(), verbose);
        try {
            const CameraScene scene = CameraScene::load(file);
            CheckClock clock;
            for (const RouteExpectation &expectation : readExpectations(file)) {
                if (screenKind(expectation.route) == ScreenKind::face)
                    check.checkFace(scene, expectation, clock);
                else
                    check.checkCard(scene, expectation, clock);
            }
        } catch (const std::exception &error) {
            check.report(QString(), QString(), QString::fromUtf8(error.what()));
        }
        checked += check.checked;
        failures += check.failures;
    }
    std::printf("ekyc-scene-check: %lld scene(s), %d reading(s), %d not as the scene promises\n", qlonglong(files.size()),
                checked, failures);
    return failures == 0 ? 0 : 1;
}
