// Frame layouts the cameras deliver: planar and interleaved YUV 4:2:0 and BGRA 8888, even and odd
// sizes, padded rows; the sensor turn; and the mapping of Qt video frames.
#include <QTest>
#include <QVideoFrame>
#include <QVideoFrameFormat>

#include "camera_test_support.h"
#include "platform/camera/frame_builder.h"
#include "platform/camera/video_frame_mapping.h"

using namespace ekyc;
using namespace camera_test;

namespace {

// Flat colour blocks of 2 x 2 pixels (chroma is shared by such blocks), with an odd last column
// and row when the size is odd.
QImage blockPicture(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Integer division gives both pixels of a pair the same block number. At width 33,
            // column 32 falls alone into block 16, which exercises the rounded-up chroma size.
            const int bx = x / 2, by = y / 2;
            // Each channel uses its own factors, so swapped planes, swapped channels or shifted
            // rows change the colours. Block (0, 0) is (0, 0, 40) and its right neighbour is (37,
            // 13, 131).
            image.setPixel(x, y, qRgb((bx * 37 + by * 11) % 256, (bx * 13 + by * 53) % 256, (bx * 91 + by * 7 + 40) % 256));
        }
    return image;
}

} // namespace

class CameraFramesTest : public QObject {
    Q_OBJECT
private slots:
    void layouts_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("padding");
        // Three layouts times three sizes give nine rows. The padded rows add 12 bytes to each
        // line, so code that takes the width for the stride reads the wrong pixels.
        for (auto layout : {FrameLayout::yuv420Planar, FrameLayout::yuv420Interleaved, FrameLayout::bgra8888}) {
            const QByteArray name = frameLayoutName(layout).toLatin1();
            QTest::newRow(name + " even") << int(layout) << 64 << 48 << 0;
            QTest::newRow(name + " odd") << int(layout) << 33 << 17 << 0;
            QTest::newRow(name + " odd padded") << int(layout) << 35 << 21 << 12;
        }
    }

    void layouts()
    {
        QFETCH(int, layout);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, padding);
        const auto frameLayout = FrameLayout(layout);
        const QImage picture = blockPicture(width, height);
        const ekyc_sdk::CameraImage frame = buildCameraImage(picture, frameLayout, padding);
        QCOMPARE(frame.width, width);
        QCOMPARE(frame.height, height);
        // Chroma sizes round up so that an odd last column or row still has a sample: 33 x 17
        // pixels need 17 x 9, and 35 x 21 need 18 x 11.
        const int cw = (width + 1) / 2, ch = (height + 1) / 2;

        if (frameLayout == FrameLayout::bgra8888) {
            QCOMPARE(frame.format, ekyc_sdk::ImageFormatGroup::bgra8888);
            QCOMPARE(frame.planes.size(), size_t(1));
            const auto &plane = frame.planes[0];
            // For 35 pixels with 12 bytes of padding a row takes 152 bytes. The buffer must hold
            // 21 full rows, 3192 bytes, including the padding after the last one.
            QCOMPARE(plane.bytesPerRow, 4 * width + padding);
            QCOMPARE(plane.bytesPerPixel, 4);
            QCOMPARE(plane.width, width);
            QCOMPARE(plane.height, height);
            QCOMPARE(plane.bytes.size(), qsizetype(plane.bytesPerRow) * height);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    QCOMPARE(bgraPixel(frame, x, y), picture.pixel(x, y));   // exact, alpha opaque
            // BGRA involves no colour conversion, so pixels were compared exactly, and the chroma
            // checks below do not apply.
            return;
        }

        QCOMPARE(frame.format, ekyc_sdk::ImageFormatGroup::yuv420);
        QCOMPARE(frame.planes.size(), size_t(3));
        QCOMPARE(frame.planes[0].bytesPerRow, width + padding);
        QCOMPARE(frame.planes[0].bytesPerPixel, 1);
        const int pixelStride = frameLayout == FrameLayout::yuv420Planar ? 1 : 2;
        for (int p = 1; p <= 2; ++p) {
            const auto &plane = frame.planes[size_t(p)];
            QCOMPARE(plane.bytesPerPixel, pixelStride);
            // Padding is counted in bytes, not samples. At width 35 the row is 18 + 12 = 30 bytes
            // when planar and 2 * 18 + 12 = 48 when interleaved.
            QCOMPARE(plane.bytesPerRow, pixelStride * cw + padding);
            QCOMPARE(plane.width, cw);
            QCOMPARE(plane.height, ch);
            // Every sample the conversion addresses lies inside the plane, the last one included.
            QVERIFY(plane.bytes.size() >= qsizetype(plane.bytesPerRow) * (ch - 1) + pixelStride * (cw - 1) + 1);
        }
        if (frameLayout == FrameLayout::yuv420Interleaved) {
            // Android's NV21 planes: V leads the shared memory, U follows one byte later.
            const QByteArray &u = frame.planes[1].bytes, &v = frame.planes[2].bytes;
            // The byte after V sample k must be U sample k, so v[1] equals u[0] and v[3] equals
            // u[2]. The loop covers the first row and leaves out its last sample.
            for (int k = 0; k + 1 < cw; ++k) QCOMPARE(v.at(2 * k + 1), u.at(2 * k));
        }
        int worst = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                worst = std::max(worst, colourDistance(yuvPixel(frame, x, y), picture.pixel(x, y)));
        // Because every 2 x 2 block has one colour, sharing chroma loses nothing. What remains is
        // rounding on the way to YUV and back, and the limit of 4 is meant for that alone.
        QVERIFY2(worst <= 4, qPrintable(QStringLiteral("colour error %1").arg(worst)));
        // With padding the two ways of addressing a row would differ, so they are compared only
        // without it. At 33 x 17 both put the last luma sample at 16 * 33 + 32 = 560.
        if (padding == 0) {
            // Unpadded luma reads the same with the frame width as the conversion addresses it.
            QCOMPARE(yuvPixel(frame, width - 1, height - 1, false), yuvPixel(frame, width - 1, height - 1, true));
        }
    }

    void sensorTurnIsUndoneByClockwiseTurn_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::newRow("0") << 0;
        QTest::newRow("90") << 90;
        QTest::newRow("180") << 180;
        QTest::newRow("270") << 270;
    }

    void sensorTurnIsUndoneByClockwiseTurn()
    {
        QFETCH(int, orientation);
        // The picture is not square and carries different colours in opposite corners. If the
        // sensor picture were turned the wrong way for 90, the turn back would leave it upside
        // down: the size would still match, but red would sit at the bottom right.
        QImage upright(40, 60, QImage::Format_ARGB32);
        upright.fill(Qt::white);
        upright.setPixel(0, 0, qRgb(255, 0, 0));     // top-left marker
        upright.setPixel(39, 59, qRgb(0, 0, 255));   // bottom-right marker
        const QImage sensor = sensorPicture(upright, orientation);
        // Quarter turns swap the sides, so 90 and 270 give 60 x 40, while 0 and 180 keep 40 x 60.
        QCOMPARE(sensor.size(), orientation % 180 ? upright.size().transposed() : upright.size());
        // What the face pipeline does on Android: turn clockwise by the sensor orientation.
        const QImage back = sensor.transformed(QTransform().rotate(orientation));
        QCOMPARE(back.size(), upright.size());
        QCOMPARE(back.pixel(0, 0), qRgb(255, 0, 0));
        QCOMPARE(back.pixel(39, 59), qRgb(0, 0, 255));
    }

    void coverPictureKeepsAspectAndCentre()
    {
        QImage wide(400, 100, QImage::Format_ARGB32);
        wide.fill(Qt::black);
        for (int y = 0; y < 100; ++y)
            for (int x = 190; x < 210; ++x) wide.setPixel(x, y, qRgb(0, 255, 0));   // a narrow middle stripe
        // Covering 90 x 160 from 400 x 100 takes the larger scale, 160 / 100 = 1.6, which gives
        // 640 x 160, and keeps the middle 90 columns from 275 on. The stripe then lies at about
        // 304 to 336, or 29 to 61 in the result, so column 45 is green and column 0 black.
        const QImage covered = coverPicture(wide, QSize(90, 160));
        QCOMPARE(covered.size(), QSize(90, 160));
        QCOMPARE(qGreen(covered.pixel(45, 80)), 255);   // centre kept; sides cut, not squeezed
        QCOMPARE(qGreen(covered.pixel(0, 80)), 0);
    }

    void videoFrameMapping_data()
    {
        QTest::addColumn<int>("pixelFormat");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        for (auto format : {QVideoFrameFormat::Format_YUV420P, QVideoFrameFormat::Format_YV12,
                            QVideoFrameFormat::Format_NV12, QVideoFrameFormat::Format_NV21,
                            QVideoFrameFormat::Format_BGRA8888, QVideoFrameFormat::Format_RGBA8888}) {
            const QByteArray name = QVideoFrameFormat::pixelFormatToString(format).toLatin1();
            QTest::newRow(name + " even") << int(format) << 64 << 36;
            QTest::newRow(name + " odd width") << int(format) << 37 << 24;
        }
    }

    // Qt frames filled from a known picture come out as camera frames of the same picture.
    void videoFrameMapping()
    {
        QFETCH(int, pixelFormat);
        QFETCH(int, width);
        QFETCH(int, height);
        const auto format = QVideoFrameFormat::PixelFormat(pixelFormat);
        const QImage picture = blockPicture(width, height);
        // The project's own planar frame serves as the source of YUV samples, and its planes are
        // read below as tightly packed rows.
        const ekyc_sdk::CameraImage planar = buildCameraImage(picture, FrameLayout::yuv420Planar);
        QVideoFrame frame{QVideoFrameFormat(QSize(width, height), format)};
        QVERIFY(frame.map(QVideoFrame::WriteOnly));
        const int cw = (width + 1) / 2, ch = (height + 1) / 2;
        // Qt may align its rows, making bytesPerLine larger than the row's content. Copying row by
        // row respects that; one block copy would shift every row after the first.
        auto copyRows = [&](int plane, const QByteArray &tight, int rowBytes, int rows) {
            for (int r = 0; r < rows; ++r)
                memcpy(frame.bits(plane) + r * frame.bytesPerLine(plane), tight.constData() + r * rowBytes, size_t(rowBytes));
        };
        switch (format) {
        case QVideoFrameFormat::Format_YUV420P:
        case QVideoFrameFormat::Format_YV12: {
            const bool yv12 = format == QVideoFrameFormat::Format_YV12;
            copyRows(0, planar.planes[0].bytes, width, height);
            // YV12 stores V before U, so the two chroma planes change places. A mapping that
            // ignored this would show swapped colours in the comparison at the end.
            copyRows(yv12 ? 2 : 1, planar.planes[1].bytes, cw, ch);
            copyRows(yv12 ? 1 : 2, planar.planes[2].bytes, cw, ch);
            break;
        }
        case QVideoFrameFormat::Format_NV12:
        case QVideoFrameFormat::Format_NV21: {
            copyRows(0, planar.planes[0].bytes, width, height);
            // Both chroma samples share one plane, giving rows of 2 * cw bytes. At 37 x 24 that is
            // 38 bytes by 12 rows, 456 in all. NV12 puts U first in each pair, NV21 puts V first.
            QByteArray interleaved(2 * cw * ch, '\0');
            const bool uFirst = format == QVideoFrameFormat::Format_NV12;
            for (int i = 0; i < cw * ch; ++i) {
                interleaved[2 * i] = uFirst ? planar.planes[1].bytes[i] : planar.planes[2].bytes[i];
                interleaved[2 * i + 1] = uFirst ? planar.planes[2].bytes[i] : planar.planes[1].bytes[i];
            }
            copyRows(1, interleaved, 2 * cw, ch);
            break;
        }
        case QVideoFrameFormat::Format_BGRA8888: {
            const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);   // B, G, R, A bytes
            for (int r = 0; r < height; ++r) memcpy(frame.bits(0) + r * frame.bytesPerLine(0), argb.constScanLine(r), size_t(4 * width));
            break;
        }
        // Of the formats listed in the data function, only RGBA8888 ends up here.
        default: {
            const QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
            for (int r = 0; r < height; ++r) memcpy(frame.bits(0) + r * frame.bytesPerLine(0), rgba.constScanLine(r), size_t(4 * width));
        }
        }
        // The write mapping has to end first: it commits the bytes to the frame and lets the
        // function under test map it again for reading.
        frame.unmap();

        const auto mapped = cameraImageFromVideoFrame(frame);
        QVERIFY(mapped);
        QCOMPARE(mapped->width, width);
        QCOMPARE(mapped->height, height);
        const bool yuv = format == QVideoFrameFormat::Format_YUV420P || format == QVideoFrameFormat::Format_YV12
                         || format == QVideoFrameFormat::Format_NV12 || format == QVideoFrameFormat::Format_NV21;
        // RGBA input is expected to come out as BGRA too, so red and blue must be exchanged on the
        // way; the pixel comparison below would reveal it if they were not.
        QCOMPARE(mapped->format, yuv ? ekyc_sdk::ImageFormatGroup::yuv420 : ekyc_sdk::ImageFormatGroup::bgra8888);
        // Semi-planar input keeps its interleaved chroma, two bytes from one sample to the next,
        // rather than being split into separate planes.
        if (format == QVideoFrameFormat::Format_NV12 || format == QVideoFrameFormat::Format_NV21)
            QCOMPARE(mapped->planes[1].bytesPerPixel, 2);
        int worst = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // The reader follows the input format, and both paths share the tolerance of 4,
                // although only the YUV one has rounding to absorb.
                const QRgb got = yuv ? yuvPixel(*mapped, x, y) : bgraPixel(*mapped, x, y);
                worst = std::max(worst, colourDistance(got, picture.pixel(x, y)));
            }
        QVERIFY2(worst <= 4, qPrintable(QStringLiteral("colour error %1").arg(worst)));
    }
};

QTEST_MAIN(CameraFramesTest)
#include "test_camera_frames.moc"
