#pragma once
#include <QCoro/QCoroTask>
#include <QDeadlineTimer>
#include <QString>
#include <QTest>
#include <optional>

#include "check_clock.h"
#include "platform/camera/camera_scene.h"
#include "platform/camera/simulated_camera_service.h"
#include "platform/platform_info.h"

namespace camera_test {

inline QString sceneFile() { return QStringLiteral(EKYC_TEST_SCENE_DIR "/customer.json"); }

// The platform the test's cameras behave for ("other" unless a test switches it).
inline ekyc::PlatformInfo &testPlatform()
{
    static ekyc::PlatformInfo platform(ekyc::Platform::other);
    return platform;
}

// The customer scene on real time.
inline std::shared_ptr<ekyc::SimulatedCameraService> customerScene()
{
    return std::make_shared<ekyc::SimulatedCameraService>(ekyc::CameraScene::load(sceneFile()), testPlatform(),
                                                          ekyc::SystemClock::shared());
}

// Runs a task to its end on this thread's event loop (at most 20 s), rethrowing what it threw.
template<typename T>
T run(QCoro::Task<T> task)
{
    return finish(std::move(task));
}

// The RGB the frame conversion makes of one pixel of a YUV 4:2:0 frame: luma addressed with the
// frame width, both chroma planes with plane 1's strides, the full-range BT.601 matrix.
inline QRgb yuvPixel(const ekyc_sdk::CameraImage &frame, int x, int y, bool honourLumaStride = true)
{
    const auto &planes = frame.planes;
    const int uvRowStride = planes[1].bytesPerRow;
    const int uvPixelStride = planes[1].bytesPerPixel.value();
    const int uvIndex = uvPixelStride * (x / 2) + uvRowStride * (y / 2);
    const int index = y * (honourLumaStride ? planes[0].bytesPerRow : frame.width) + x;
    const double Y = quint8(planes[0].bytes.at(index));
    const double U = quint8(planes[1].bytes.at(uvIndex));
    const double V = quint8(planes[2].bytes.at(uvIndex));
    auto clamp = [](double v) { return std::clamp(int(std::lround(v)), 0, 255); };
    const int r = clamp(Y + (V * 1436) / 1024 - 179);
    const int g = clamp(Y - (U * 46549) / 131072 + 44 - (V * 93604) / 131072 + 91);
    const int b = clamp(Y + (U * 1814) / 1024 - 227);
    return qRgb(r, g, b);
}

inline QRgb bgraPixel(const ekyc_sdk::CameraImage &frame, int x, int y)
{
    const auto &plane = frame.planes[0];
    const auto *p = reinterpret_cast<const quint8 *>(plane.bytes.constData()) + y * plane.bytesPerRow + 4 * x;
    return qRgba(p[2], p[1], p[0], p[3]);
}

inline int colourDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

} // namespace camera_test
