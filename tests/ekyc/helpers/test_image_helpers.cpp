/*
 * Tests image scaling, the orientation stored in a photo and the lookup of translated messages.
 * The orientation test builds a JPEG in memory with a hand-made EXIF segment, reads it back from a
 * temporary file and passes the result on to the scaling helper, so it covers the two steps in the
 * order they depend on each other.
 */
#include <QtTest>

#include "test_context.h"

#include "helpers/i18n_helper.h"
#include "helpers/app_config.h"
#include "helpers/image_helpers.h"

using namespace ekyc;

namespace {

// A JPEG with an EXIF APP1 segment whose only tag is the orientation.
QByteArray jpegWithOrientation(const QImage &image, quint16 orientation)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 95);
    // The explicit lengths matter: the literals hold zero bytes, and without a length QByteArray
    // would stop at the first one.
    QByteArray tiff("MM\x00\x2A\x00\x00\x00\x08", 8);                    // big-endian, first IFD at 8
    tiff += QByteArray("\x00\x01", 2);                                    // one entry
    tiff += QByteArray("\x01\x12\x00\x03\x00\x00\x00\x01", 8);            // Orientation, SHORT, count 1
    // The value goes high byte first, to match the big-endian header, and two zero bytes fill up
    // its four-byte field: 6 becomes 00 06 00 00.
    tiff += char(orientation >> 8); tiff += char(orientation & 0xFF); tiff += QByteArray(2, '\0');
    tiff += QByteArray(4, '\0');                                          // no next IFD
    QByteArray app1 = QByteArray("Exif\x00\x00", 6) + tiff;
    // The segment length counts its own two bytes but not the marker: 6 bytes of Exif prefix and
    // 26 of TIFF data make 32, so 34 is written.
    const int length = app1.size() + 2;
    QByteArray segment("\xFF\xE1", 2);
    segment += char(length >> 8); segment += char(length & 0xFF);
    segment += app1;
    return jpeg.left(2) + segment + jpeg.mid(2);                          // right after SOI
}

} // namespace

class TestImageHelpers : public QObject {
    Q_OBJECT
private slots:
    void resizeToMinimum_data()
    {
        QTest::addColumn<QSize>("input");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("narrow") << QSize(400, 300) << QSize(480, 360);
        QTest::newRow("low") << QSize(640, 360) << QSize(853, 480);
        QTest::newRow("large enough") << QSize(640, 480) << QSize(640, 480);
        // A short width decides the scale alone: 480/470 turns a height of 100 into 102, which may
        // stay under 480. Height sets the scale only when the width suffices, as in the row with
        // 640 x 360.
        QTest::newRow("wide and narrow stays low") << QSize(470, 100) << QSize(480, 102);
    }

    void resizeToMinimum()
    {
        QFETCH(QSize, input);
        QFETCH(QSize, expected);
        QImage image(input, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QImage result = ImageHelpers::resizeImageToMinimumWidthHeight(image);
        QCOMPARE(result.size(), expected);
        if (input == expected) QCOMPARE(result.cacheKey(), image.cacheKey());   // the same image
    }

    void storedOrientationIsAppliedFirst()
    {
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        QTemporaryFile file;
        QVERIFY(file.open());
        file.write(jpegWithOrientation(image, 6));   // turned a quarter: 300 x 400 once applied
        file.close();
        // Without the turn this would be 400 x 300, and scaling would give 480 x 360 instead of
        // 480 x 640.
        const QImage decoded = ImageHelpers::readOriented(file.fileName());
        QCOMPARE(decoded.size(), QSize(300, 400));
        QCOMPARE(ImageHelpers::resizeImageToMinimumWidthHeight(decoded).size(), QSize(480, 640));
    }

    void nullImageIsReturnedAsIs()
    {
        QVERIFY(ImageHelpers::resizeImageToMinimumWidthHeight(QImage()).isNull());
    }

    void messagesFollowTheConfiguredLanguage()
    {
        test::TestContext module;
        // Fetched once, before the language changes, so the later lookups show that the same
        // object follows the configuration.
        const I18NHelper &i18n = module->i18n();
        // the 24 messages of the screens and the 5 names of the partner screens' controls
        QCOMPARE(I18NHelper::jsonObject().size(), 29);
        QCOMPARE(i18n.getString("id_card_front"), QString("Mặt trước giấy tờ tùy thân"));
        QCOMPARE(i18n.getString("switch_camera"), QString("Đổi camera"));
        AppConfigValues values;
        values.language = "en";
        module->config().setConfig(values);
        QCOMPARE(i18n.getString("capture_liveness_two_face"), QString("There are more than two faces in the frame"));
        QCOMPARE(i18n.getString("switch_camera"), QString("Switch camera"));
        // With this language both lookups return the key itself.
        values.language = "fr";
        module->config().setConfig(values);
        QCOMPARE(i18n.getString("not_found"), QString("not_found"));
        QCOMPARE(i18n.getString("missing_key"), QString("missing_key"));
    }
};

QTEST_MAIN(TestImageHelpers)
#include "test_image_helpers.moc"
