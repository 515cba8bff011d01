#pragma once
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "ai_service/models/detection.h"

// The face-detection reference sample (tests/ekyc_sdk/data/faces-sample): pictures and what the
// model's reference pipeline found on each, and how closely a detector's answer agrees with it.
namespace ekyc_sdk::test {

struct ReferencePicture {
    QString file;
    QImage image; // RGBA8888
    Detections faces;
};

inline QString referenceSampleDirectory()
{
    return qEnvironmentVariable("EKYC_SOURCE_DIR") + QStringLiteral("/tests/ekyc_sdk/data/faces-sample");
}

// The sample's pictures with their reference detections; empty when the sample cannot be read.
inline std::vector<ReferencePicture> loadReferenceSample()
{
    const QString directory = referenceSampleDirectory();
    QFile file(directory + QStringLiteral("/reference.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::vector<ReferencePicture> pictures;
    for (const QJsonValue &entry : QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("images")).toArray()) {
        const QJsonObject object = entry.toObject();
        ReferencePicture picture;
        picture.file = object.value(QStringLiteral("file")).toString();
        picture.image = QImage(directory + QStringLiteral("/images/") + picture.file).convertToFormat(QImage::Format_RGBA8888);
        for (const QJsonValue &found : object.value(QStringLiteral("detections")).toArray()) {
            const QJsonObject box = found[QStringLiteral("box")].toObject();
            Detection d;
            d.score = found[QStringLiteral("score")].toDouble();
            d.xMin = box.value(QStringLiteral("xMin")).toDouble();
            d.yMin = box.value(QStringLiteral("yMin")).toDouble();
            d.width = box.value(QStringLiteral("width")).toDouble();
            d.height = box.value(QStringLiteral("height")).toDouble();
            for (const QJsonValue &keypoint : found[QStringLiteral("keypoints")].toArray())
                d.landmarks.push_back({keypoint[QStringLiteral("x")].toDouble(), keypoint[QStringLiteral("y")].toDouble()});
            picture.faces.push_back(std::move(d));
        }
        pictures.push_back(std::move(picture));
    }
    return pictures;
}

// The reference's faces at a higher threshold than its own 0.5: its answer is made at 0.5 (boxes
// blended from 0.5 on), so at a higher threshold it keeps the same faces that score enough.
inline Detections facesScoring(const Detections &faces, double threshold)
{
    Detections kept;
    std::copy_if(faces.begin(), faces.end(), std::back_inserter(kept), [&](const Detection &d) { return d.score >= threshold; });
    return kept;
}

// How one detected face compares with its reference face.
struct FaceAgreement {
    double iou = 0;
    double keypointShift = 0; // the largest landmark distance, as a fraction of the reference face's width
    double scoreDifference = 0;
};

inline double boxIou(const Detection &a, const Detection &b)
{
    const double w = std::min(a.xMin + a.width, b.xMin + b.width) - std::max(a.xMin, b.xMin);
    const double h = std::min(a.yMin + a.height, b.yMin + b.height) - std::max(a.yMin, b.yMin);
    if (w <= 0 || h <= 0)
        return 0;
    return w * h / (a.width * a.height + b.width * b.height - w * h);
}

// Distances are measured in pixels of the picture (width × height), so that a face's width
// scales x and y alike.
inline FaceAgreement compareFaces(const Detection &found, const Detection &reference, int width, int height)
{
    FaceAgreement agreement;
    agreement.iou = boxIou(found, reference);
    agreement.scoreDifference = std::abs(found.score - reference.score);
    const double faceWidth = reference.width * width;
    for (std::size_t k = 0; k < reference.landmarks.size() && k < found.landmarks.size(); ++k) {
        const double dx = (found.landmarks[k].x - reference.landmarks[k].x) * width;
        const double dy = (found.landmarks[k].y - reference.landmarks[k].y) * height;
        agreement.keypointShift = std::max(agreement.keypointShift, std::hypot(dx, dy) / faceWidth);
    }
    return agreement;
}

// Each reference face with the detected face that overlaps it most (best pairs first, each face
// used once); a reference face without any overlapping detection pairs with -1.
inline std::vector<int> matchFaces(const Detections &found, const Detections &reference)
{
    std::vector<int> match(reference.size(), -1);
    std::vector<bool> used(found.size(), false);
    for (std::size_t round = 0; round < reference.size(); ++round) {
        double best = 0;
        int bestReference = -1, bestFound = -1;
        for (std::size_t r = 0; r < reference.size(); ++r) {
            if (match[r] >= 0)
                continue;
            for (std::size_t f = 0; f < found.size(); ++f) {
                if (!used[f] && boxIou(found[f], reference[r]) > best) {
                    best = boxIou(found[f], reference[r]);
                    bestReference = static_cast<int>(r);
                    bestFound = static_cast<int>(f);
                }
            }
        }
        if (bestReference < 0)
            break;
        match[static_cast<std::size_t>(bestReference)] = bestFound;
        used[static_cast<std::size_t>(bestFound)] = true;
    }
    return match;
}

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace ekyc_sdk::test
