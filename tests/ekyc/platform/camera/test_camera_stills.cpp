// Still pictures: the EXIF APP1 orientation tag is real (libexif reads it back) and a decoder that
// applies EXIF orientation gets the upright picture again; the simulated camera's stills.
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTest>
#include <libexif/exif-data.h>

#include "camera_test_support.h"
#include "context/module_context.h"
#include "platform/platform_info.h"
#include "platform/camera/simulated_camera_controller.h"
#include "platform/camera/still_writer.h"

using namespace ekyc;
using namespace camera_test;

namespace {

// Four coloured quadrants and a white mark near the top-left corner: any turn or mirror shows.
QImage markedPicture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool right = x >= w / 2, bottom = y >= h / 2;
            image.setPixel(x, y, right ? (bottom ? qRgb(0, 0, 220) : qRgb(0, 200, 0)) : (bottom ? qRgb(230, 230, 0) : qRgb(220, 0, 0)));
        }
    return image;
}

QImage decodeWithExif(const QByteArray &jpeg)
{
    QBuffer buffer;
    buffer.setData(jpeg);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpg");
    reader.setAutoTransform(true);
    return reader.read();
}

int exifOrientationOf(const QByteArray &jpeg)
{
    ExifData *data = exif_data_new_from_data(reinterpret_cast<const unsigned char *>(jpeg.constData()), unsigned(jpeg.size()));
    if (!data) return -1;
    int orientation = -1;
    if (ExifEntry *entry = exif_content_get_entry(data->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION))
        orientation = exif_get_short(entry->data, exif_data_get_byte_order(data));
    exif_data_unref(data);
    return orientation;
}

void compareQuadrants(const QImage &decoded, const QImage &expected)
{
    QCOMPARE(decoded.size(), expected.size());
    const int w = expected.width(), h = expected.height();
    for (QPoint p : {QPoint(w / 4, h / 4), QPoint(3 * w / 4, h / 4), QPoint(w / 4, 3 * h / 4), QPoint(3 * w / 4, 3 * h / 4)})
        QVERIFY2(colourDistance(decoded.pixel(p), expected.pixel(p)) < 40,
                 qPrintable(QStringLiteral("pixel at %1,%2").arg(p.x()).arg(p.y())));
}

} // namespace

class CameraStillsTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { testPlatform().setCurrent(Platform::other); }

    void orientationRoundTrips_data()
    {
        QTest::addColumn<int>("orientation");
        for (int o = 1; o <= 8; ++o) QTest::newRow(QByteArray::number(o)) << o;
    }

    void orientationRoundTrips()
    {
        QFETCH(int, orientation);
        const QImage upright = markedPicture(96, 64);
        const QByteArray jpeg = encodeJpegWithOrientation(upright, orientation, 95);
        QCOMPARE(exifOrientationOf(jpeg), orientation);

        // The stored pixels are the sensor's: a quarter turn stores the other way round.
        QBuffer raw;
        raw.setData(jpeg);
        raw.open(QIODevice::ReadOnly);
        QImageReader plain(&raw, "jpg");
        plain.setAutoTransform(false);
        const QImage stored = plain.read();
        QCOMPARE(stored.size(), orientation >= 5 ? upright.size().transposed() : upright.size());

        compareQuadrants(decodeWithExif(jpeg), upright);
    }

    void sensorOrientationChoosesTag()
    {
        QCOMPARE(exifOrientationForSensor(0), 1);
        QCOMPARE(exifOrientationForSensor(90), 6);
        QCOMPARE(exifOrientationForSensor(180), 3);
        QCOMPARE(exifOrientationForSensor(270), 8);
    }

    void emptyPictureIsACameraError()
    {
        QVERIFY_THROWS_EXCEPTION(CameraException, encodeJpegWithOrientation(QImage(), 6));
    }

    // The simulated camera's still: a JPEG of the current shot, stored as the sensor sees it with
    // the orientation tag of the camera, decoding upright at the preset's size.
    void simulatedStill_data()
    {
        QTest::addColumn<int>("platform");
        QTest::addColumn<int>("preset");
        QTest::addColumn<QSize>("uprightSize");
        QTest::newRow("iOS very high") << int(Platform::iOS) << int(ResolutionPreset::veryHigh) << QSize(1080, 1920);
        QTest::newRow("android high") << int(Platform::android) << int(ResolutionPreset::high) << QSize(720, 1280);
    }

    void simulatedStill()
    {
        QFETCH(int, platform);
        QFETCH(int, preset);
        QFETCH(QSize, uprightSize);
        testPlatform().setCurrent(Platform(platform));
        auto service = customerScene();
        auto cameras = run(service->availableCameras());
        auto controller = service->createController(cameras[0], ResolutionPreset(preset), false);
        run(controller->initialize());
        const QString path = run(controller->takePicture());
        QVERIFY(path.endsWith(QLatin1String(".jpg")));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray jpeg = file.readAll();
        QCOMPARE(exifOrientationOf(jpeg), 6);   // back camera, sensor at 90 degrees
        const QImage decoded = decodeWithExif(jpeg);
        QCOMPARE(decoded.size(), uprightSize);
        // It shows what the preview shows: the front of the ID card on the table.
        const QImage preview = controller->previewImage().scaled(uprightSize);
        int worst = 0;
        for (int y = uprightSize.height() / 8; y < uprightSize.height(); y += uprightSize.height() / 8)
            for (int x = uprightSize.width() / 8; x < uprightSize.width(); x += uprightSize.width() / 8)
                worst = std::max(worst, colourDistance(decoded.pixel(x, y), preview.pixel(x, y)));
        QVERIFY2(worst < 48, qPrintable(QString::number(worst)));
        file.remove();
        run(controller->dispose());
    }

    // The stills and recordings go with the module that took them, even while something still
    // holds the camera (a task that never got to release it); the camera takes stills again after.
    void capturesGoWithTheModule()
    {
        auto service = customerScene();
        auto cameras = run(service->availableCameras());
        auto controller = service->createController(cameras[0], ResolutionPreset::high, false);
        run(controller->initialize());
        QString still;
        {
            ModuleContext::Options options;
            options.cameraService = service;
            ModuleContext context(std::move(options));
            still = run(controller->takePicture());
            QVERIFY(QFile::exists(still));
        }
        QVERIFY(!QFileInfo::exists(QFileInfo(still).absolutePath()));
        const QString next = run(controller->takePicture());
        QVERIFY(QFile::exists(next));
        QVERIFY(QFileInfo(next).absolutePath() != QFileInfo(still).absolutePath());
    }

    void secondCaptureWhileTakingIsRefused()
    {
        auto service = customerScene();
        auto controller = service->createController(run(service->availableCameras())[0], ResolutionPreset::high, false);
        run(controller->initialize());
        Settled<QString> first;
        auto taking = settle(controller->takePicture(), &first);
        QVERIFY(controller->value().isTakingPicture);
        QVERIFY_THROWS_EXCEPTION(CameraException, run(controller->takePicture()));
        QTRY_VERIFY(first.done);
        QVERIFY(!first.error);
        QVERIFY(!controller->value().isTakingPicture);
        QVERIFY(QFile::remove(first.take()));
    }
};

QTEST_MAIN(CameraStillsTest)
#include "test_camera_stills.moc"
