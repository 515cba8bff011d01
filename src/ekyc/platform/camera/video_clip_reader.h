#pragma once
#include <QImage>
#include <QString>
#include <vector>

namespace ekyc {

struct ClipFrame {
    QImage picture;
    int durationMs = 0;
};

// Decodes a short video file (any format GStreamer decodes) into pictures, keeping at most
// `framesPerSecond` of them per second and at most `maxFrames` in all. Throws std::runtime_error
// when the file cannot be decoded.
std::vector<ClipFrame> readVideoClip(const QString &path, int framesPerSecond, int maxFrames);

} // namespace ekyc
