/*
 * Builds a CameraScene, a scripted set of cameras and the pictures they show over time, from JSON.
 * load() has readJson merge a file with the chain of "base" files under it, then fromJson checks
 * the result and fills the scene. Problems found on the way go through invalid(), which throws
 * std::runtime_error, so a caller gets a complete scene or none. Afterwards pictureAt tells which
 * picture of a shot is due at a given time.
 */
#include "platform/camera/camera_scene.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include "platform/camera/video_clip_reader.h"

namespace ekyc {
namespace {

// Being [[noreturn]], it may end a function that must return a value, as in lensDirectionFromName.
[[noreturn]] void invalid(const QString &why)
{
    throw std::runtime_error(("camera scene: " + why).toStdString());
}

// The sections a scene variant adds to or overrides entry by entry; any other key replaces the base's.
const QStringList &mergedSections()
{
    static const QStringList sections{QStringLiteral("shots"), QStringLiteral("screens"), QStringLiteral("faults"),
                                      QStringLiteral("expect")};
    return sections;
}

ekyc_sdk::CameraLensDirection lensDirectionFromName(const QString &name)
{
    if (name == QLatin1String("front")) return ekyc_sdk::CameraLensDirection::front;
    if (name == QLatin1String("back")) return ekyc_sdk::CameraLensDirection::back;
    if (name == QLatin1String("external")) return ekyc_sdk::CameraLensDirection::external;
    invalid(QStringLiteral("unknown lens direction \"%1\"").arg(name));
}

// A "color:" entry names no file and passes through unchanged. Other entries are taken relative to
// the base directory, and a missing file is refused at loading, not when the picture is first due.
QString resolvePicture(const QString &picture, const QString &baseDirectory)
{
    if (picture.startsWith(QLatin1String("color:"))) return picture;
    const QString path = QDir(baseDirectory).absoluteFilePath(picture);
    if (!QFileInfo::exists(path)) invalid(QStringLiteral("picture not found: %1").arg(picture));
    return path;
}

// A shot has one source: "video" wins over "picture", and "sequence" is read only when both are
// absent. Video frames are stored in `clipPictures`, and the shot keeps just their keys.
SceneShot shotFromJson(const QString &name, const QJsonObject &object, const QString &baseDirectory,
                       std::map<QString, QImage> &clipPictures)
{
    SceneShot shot;
    shot.loop = object.value(QStringLiteral("loop")).toBool(true);
    if (object.contains(QStringLiteral("video"))) {
        const QString path = QDir(baseDirectory).absoluteFilePath(object.value(QStringLiteral("video")).toString());
        // Out-of-range numbers are pulled to the nearest limit, not refused: an fps of 60 becomes
        // 30, a maxFrames of 0 becomes 1.
        const int fps = std::clamp(object.value(QStringLiteral("fps")).toInt(10), 1, 30);
        const int maxFrames = std::clamp(object.value(QStringLiteral("maxFrames")).toInt(40), 1, 300);
        try {
            int n = 0;
            for (ClipFrame &frame : readVideoClip(path, fps, maxFrames)) {
                // Frames are numbered from 0 under the shot's name, so a shot "blink" yields
                // clip:blink#0, clip:blink#1 and so on. The name keeps two clips of one scene
                // apart.
                const QString key = QStringLiteral("clip:%1#%2").arg(name).arg(n++);
                clipPictures[key] = std::move(frame.picture);
                shot.frames.push_back({key, frame.durationMs});
            }
        } catch (const std::runtime_error &error) {
            // Thrown again so that the message tells which shot the clip belongs to.
            invalid(QStringLiteral("shot \"%1\": %2").arg(name, QString::fromStdString(error.what())));
        }
    } else if (object.contains(QStringLiteral("picture"))) {
        // A duration of 0 will do for a still: pictureAt returns a lone frame without looking at
        // the time.
        shot.frames.push_back({resolvePicture(object.value(QStringLiteral("picture")).toString(), baseDirectory), 0});
    } else {
        for (const QJsonValue &entry : object.value(QStringLiteral("sequence")).toArray()) {
            const QJsonObject step = entry.toObject();
            const int ms = step.value(QStringLiteral("ms")).toInt(0);
            // A missing "ms" reads as 0 and is refused too; pictureAt would never show a step of
            // no length within a longer sequence.
            if (ms <= 0) invalid(QStringLiteral("shot \"%1\": every sequence entry needs \"ms\" > 0").arg(name));
            shot.frames.push_back({resolvePicture(step.value(QStringLiteral("picture")).toString(), baseDirectory), ms});
        }
    }
    // pictureAt takes the first frame without checking that there is one, so an empty shot must
    // not get past here.
    if (shot.frames.empty()) invalid(QStringLiteral("shot \"%1\" shows nothing").arg(name));
    return shot;
}

} // namespace

// A fault that is missing or not a boolean stays off, so an empty object means no faults.
CameraFaults CameraFaults::fromJson(const QJsonObject &object)
{
    CameraFaults faults;
    faults.noCamera = object.value(QStringLiteral("noCamera")).toBool();
    faults.listingError = object.value(QStringLiteral("listingError")).toBool();
    faults.initializeError = object.value(QStringLiteral("initializeError")).toBool();
    faults.takePictureError = object.value(QStringLiteral("takePictureError")).toBool();
    faults.recordingError = object.value(QStringLiteral("recordingError")).toBool();
    faults.recordingNoFile = object.value(QStringLiteral("recordingNoFile")).toBool();
    faults.recordingUnreadable = object.value(QStringLiteral("recordingUnreadable")).toBool();
    return faults;
}

// Walks the frames, taking each one's duration off the time. With frames of 100 and 200 ms, 100 ms
// already gives the second. At 350 ms a looping shot is back at 50 ms and gives the first, while
// one that does not loop has run out and stays on the last.
const QString &SceneShot::pictureAt(qint64 elapsedMs) const
{
    qint64 total = 0;
    for (const auto &frame : frames) total += frame.durationMs;
    // Also keeps the modulo below from dividing by zero.
    if (frames.size() == 1 || total <= 0) return frames.front().picture;
    // A negative time would match the first frame anyway in a shot that does not loop, but would
    // give a negative remainder in one that does.
    qint64 t = std::max<qint64>(0, elapsedMs);
    if (loop) t %= total;
    for (const auto &frame : frames) {
        if (t < frame.durationMs) return frame.picture;
        t -= frame.durationMs;
    }
    return frames.back().picture;
}

QJsonObject CameraScene::readJson(const QString &path)
{
    QJsonObject merged;
    QStringList chain;   // the files read, to refuse a loop
    for (QString file = path; !file.isEmpty();) {
        // The count stops a loop in which one file is reached under different spellings, as the
        // paths are compared as text. Nine files may be chained; a tenth is refused.
        if (chain.contains(file) || chain.size() > 8) invalid(QStringLiteral("%1: its \"base\" files loop").arg(path));
        chain << file;
        QFile input(file);
        if (!input.open(QIODevice::ReadOnly)) invalid(QStringLiteral("cannot open %1: %2").arg(file, input.errorString()));
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(input.readAll(), &error);
        // Catches unreadable JSON as well, since a failed parse gives a null document.
        if (!document.isObject()) invalid(QStringLiteral("%1 is not a JSON object: %2").arg(file, error.errorString()));
        // What is read first (the variant) wins; the maps merge entry by entry.
        const QJsonObject object = document.object();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (!merged.contains(it.key())) {
                merged.insert(it.key(), *it);
            } else if (mergedSections().contains(it.key())) {
                // Starts from the base's section and lays what was gathered so far over it. A
                // variant with shots {face: X} on a base with {face: Y, card: Z} gives {face: X,
                // card: Z}. A key outside the merged sections, such as "cameras", is kept whole
                // from the variant.
                QJsonObject section = it->toObject();
                const QJsonObject overriding = merged.value(it.key()).toObject();
                for (auto entry = overriding.begin(); entry != overriding.end(); ++entry) section.insert(entry.key(), *entry);
                merged.insert(it.key(), section);
            }
        }
        // Taken from this file's own object, not from `merged`, which still holds the first file's
        // "base". The path is relative to the file that names it.
        const QString base = object.value(QStringLiteral("base")).toString();
        file = base.isEmpty() ? QString() : QFileInfo(file).dir().filePath(base);
    }
    // The key was merged like any other, but has done its work once the chain is read.
    merged.remove(QStringLiteral("base"));
    return merged;
}

CameraScene CameraScene::load(const QString &path)
{
    // Pictures and clips are looked up beside the file given here, including those that a base
    // file in another directory names.
    return fromJson(readJson(path), QFileInfo(path).absolutePath());
}

CameraScene CameraScene::fromJson(const QJsonObject &object, const QString &baseDirectory)
{
    CameraScene scene;
    // Shots come first: cameras and screens refer to them by name, and requireShot can only check
    // against shots already in the scene.
    const QJsonObject shots = object.value(QStringLiteral("shots")).toObject();
    for (auto it = shots.begin(); it != shots.end(); ++it)
        scene.shots.emplace(it.key(), shotFromJson(it.key(), it->toObject(), baseDirectory, scene.clipPictures));

    auto requireShot = [&](const QString &name) {
        if (!scene.shots.count(name)) invalid(QStringLiteral("unknown shot \"%1\"").arg(name));
    };
    for (const QJsonValue &entry : object.value(QStringLiteral("cameras")).toArray()) {
        const QJsonObject c = entry.toObject();
        SceneCamera camera;
        camera.description.name = c.value(QStringLiteral("name")).toString();
        if (camera.description.name.isEmpty()) invalid(QStringLiteral("every camera needs a name"));
        camera.description.lensDirection = lensDirectionFromName(c.value(QStringLiteral("lensDirection")).toString(QStringLiteral("back")));
        camera.description.sensorOrientation = c.value(QStringLiteral("sensorOrientation")).toInt(90);
        // Tested by remainder, so 0, 90, 180 and 270 pass and 45 is refused.
        if (camera.description.sensorOrientation % 90 != 0) invalid(QStringLiteral("sensorOrientation must be a multiple of 90"));
        bool ok = true;
        camera.layout = frameLayoutFromName(c.value(QStringLiteral("frameLayout")).toString(QStringLiteral("yuv420Planar")), &ok);
        if (!ok) invalid(QStringLiteral("unknown frame layout \"%1\"").arg(c.value(QStringLiteral("frameLayout")).toString()));
        camera.framesPerSecond = c.value(QStringLiteral("fps")).toInt(30);
        // Unlike the fps of a clip, a camera's rate outside the range is an error and is not
        // clamped.
        if (camera.framesPerSecond < 1 || camera.framesPerSecond > 120) invalid(QStringLiteral("fps must be 1 to 120"));
        // Set only when the key is there, so a camera without one stays distinct from one with
        // orientation 1. A value that is not a number reads as 0 and is refused.
        if (c.contains(QStringLiteral("exifOrientation"))) {
            const int orientation = c.value(QStringLiteral("exifOrientation")).toInt();
            if (orientation < 1 || orientation > 8) invalid(QStringLiteral("exifOrientation must be 1 to 8"));
            camera.exifOrientation = orientation;
        }
        camera.shot = c.value(QStringLiteral("shot")).toString();
        requireShot(camera.shot);
        // Checked name by name at loading, so that a misspelt shot does not surface only at a
        // later opening.
        for (const QJsonValue &name : c.value(QStringLiteral("shotsByOpening")).toArray()) {
            requireShot(name.toString());
            camera.shotsByOpening << name.toString();
        }
        scene.cameras.push_back(camera);
    }
    const QJsonObject screens = object.value(QStringLiteral("screens")).toObject();
    for (auto it = screens.begin(); it != screens.end(); ++it) {
        requireShot(it->toString());
        scene.screens.emplace(it.key(), it->toString());
    }
    scene.faults = CameraFaults::fromJson(object.value(QStringLiteral("faults")).toObject());
    // Absent delays become 50, 30 and 0 ms; negative ones are raised to 0.
    scene.initializeDelayMs = std::max(0, object.value(QStringLiteral("initializeDelayMs")).toInt(50));
    scene.stillDelayMs = std::max(0, object.value(QStringLiteral("stillDelayMs")).toInt(30));
    scene.shutterAfterMs = std::max(0, object.value(QStringLiteral("shutterAfterMs")).toInt(0));
    return scene;
}

// A scene that needs no file: one plain colour shot shared by a back camera "0" and a front camera
// "1". The shot's single frame has duration 0, as a still from JSON would.
CameraScene CameraScene::builtIn()
{
    CameraScene scene;
    scene.shots.emplace(QStringLiteral("grey"), SceneShot{{{QStringLiteral("color:#808080"), 0}}, true});
    SceneCamera back;
    back.description = {QStringLiteral("0"), ekyc_sdk::CameraLensDirection::back, 90};
    back.shot = QStringLiteral("grey");
    SceneCamera front;
    front.description = {QStringLiteral("1"), ekyc_sdk::CameraLensDirection::front, 270};
    front.shot = QStringLiteral("grey");
    scene.cameras = {back, front};
    return scene;
}

// Names are not checked for duplicates at loading; the first match wins. An unknown name gives -1,
// which must not be used as an index.
int CameraScene::cameraIndex(const QString &name) const
{
    for (size_t i = 0; i < cameras.size(); ++i)
        if (cameras[i].description.name == name) return int(i);
    return -1;
}

} // namespace ekyc
