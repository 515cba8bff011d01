// Every picture and sound the screens name is compiled in under qrc:/assets/, decodes, and the
// bundled fonts answer to the family names the screens use with the whole Vietnamese alphabet.
#include "components/fonts.h"

#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QtTest>

class TestAssets : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ekyc::registerFonts(); }

    void picture_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("minimumSize");
        const QList<std::pair<const char *, QSize>> pictures = {
            {"bg_liveness_msg.png", {296, 105}}, {"camera_temp.png", {328, 228}},
            {"ic_account.png", {18, 14}}, {"ic_arrow_down.png", {14, 14}}, {"ic_arrow_right.png", {16, 16}},
            {"ic_back.png", {24, 24}}, {"ic_back_capture.png", {24, 24}}, {"ic_capture.png", {80, 80}},
            {"ic_capture_disabled.png", {80, 80}}, {"ic_capture_green.png", {80, 80}},
            {"ic_check_success.png", {26, 26}}, {"ic_checkbox_checked.png", {12, 12}},
            {"ic_checkbox_unchecked.png", {12, 12}}, {"ic_checked.png", {16, 11}}, {"ic_close.png", {16, 16}},
            {"ic_credit_card.png", {16, 16}}, {"ic_home.png", {16, 16}}, {"ic_liveness_avatar_1.png", {78, 78}},
            {"ic_person.png", {16, 16}}, {"ic_point.png", {14, 10}}, {"ic_radio.png", {18, 18}},
            {"ic_radio_active.png", {18, 18}}, {"ic_step_three_cccd.png", {272, 100}}, {"ic_success.png", {160, 160}},
            {"ic_switch_camera.png", {36, 36}}, {"ic_switch_camera_white.png", {24, 24}}, {"ic_x.png", {24, 24}},
            {"img_bieuphi.png", {324, 100}}, {"liveness_face_bg.png", {360, 600}}, {"tvb_icon.png", {16, 16}},
            {"zoom_in_zoom_out.png", {100, 100}}, {"liveness_instruction.gif", {300, 300}},
        };
        for (const auto &[name, size] : pictures) QTest::newRow(name) << QString::fromLatin1(name) << size;
    }
    // Drawn at least at the size a screen shows it (they are drawn at 2x or 3x), so no picture is blurred.
    void picture()
    {
        QFETCH(QString, name);
        QFETCH(QSize, minimumSize);
        QImageReader reader(QStringLiteral(":/assets/images/") + name);
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        QVERIFY2(image.width() >= 2 * minimumSize.width() && image.height() >= 2 * minimumSize.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(image.width()).arg(image.height())));
        // something is drawn: at least 2 % of the pixels are visible
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        qsizetype visible = 0;
        for (int y = 0; y < argb.height(); ++y) {
            const auto *row = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
            for (int x = 0; x < argb.width(); ++x) visible += qAlpha(row[x]) > 32;
        }
        QVERIFY2(visible * 50 >= qsizetype(argb.width()) * argb.height(), "picture is empty");
    }

    void instructionIsAnimated()
    {
        QImageReader reader(QStringLiteral(":/assets/images/liveness_instruction.gif"));
        QVERIFY(reader.supportsAnimation());
        QVERIFY2(reader.imageCount() >= 12, qPrintable(QString::number(reader.imageCount())));
        QCOMPARE(reader.loopCount(), -1); // forever
    }

    void sound_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"intro", "no_face", "two_face", "closer", "no_mask", "cover", "sunglasses", "center",
                                 "turn_left", "turn_right", "stay_still", "uploading"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    // A real MPEG-1 layer III stream: after the ID3 tag, a frame header of 44.1 kHz mono at
    // 64 kbit/s, and a length (from the size at that constant rate) of a spoken guidance line,
    // about one to four seconds.
    void sound()
    {
        QFETCH(QString, name);
        QFile file(QStringLiteral(":/assets/sounds/%1.mp3").arg(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        qsizetype at = 0;
        if (bytes.startsWith("ID3")) {
            QVERIFY(bytes.size() > 10);
            // the tag size is a 28-bit "synchsafe" integer
            at = 10 + ((quint8(bytes[6]) & 0x7F) << 21 | (quint8(bytes[7]) & 0x7F) << 14 | (quint8(bytes[8]) & 0x7F) << 7
                       | (quint8(bytes[9]) & 0x7F));
        }
        QVERIFY(bytes.size() > at + 4);
        const quint32 header = quint32(quint8(bytes[at])) << 24 | quint32(quint8(bytes[at + 1])) << 16
            | quint32(quint8(bytes[at + 2])) << 8 | quint8(bytes[at + 3]);
        QCOMPARE(header >> 21, 0x7FFu);            // frame sync
        QCOMPARE((header >> 19) & 3, 3u);          // MPEG-1
        QCOMPARE((header >> 17) & 3, 1u);          // layer III
        QCOMPARE((header >> 12) & 0xF, 5u);        // 64 kbit/s
        QCOMPARE((header >> 10) & 3, 0u);          // 44.1 kHz
        QCOMPARE((header >> 6) & 3, 3u);           // mono
        const double seconds = double(bytes.size() - at) * 8 / 64000;
        QVERIFY2(seconds >= 0.8 && seconds <= 4.5, qPrintable(QString::number(seconds)));
    }

    void font_data()
    {
        QTest::addColumn<QString>("family");
        for (const char *family : {"svn_gilroy", "svn_gilroy_medium", "svn_gilroy_semibold", "svn_gilroy_bold",
                                   "roboto_medium", "sf_pro_medium"})
            QTest::newRow(family) << QString::fromLatin1(family);
    }
    void font()
    {
        QFETCH(QString, family);
        QVERIFY(ekyc::registerFonts().contains(family));
        const QFont font(family);
        QCOMPARE(QFontInfo(font).family(), family);
        const QString vietnamese = QStringLiteral(
            "ÀÁÂÃÈÉÊÌÍÒÓÔÕÙÚÝàáâãèéêìíòóôõùúýĂăĐđĨĩŨũƠơƯưẠạẢảẤấẦầẨẩẪẫẬậẮắẰằẲẳẴẵẶặẸẹẺẻẼẽẾếỀềỂểỄễỆệỈỉỊịỌọỎỏỐốỒồỔổỖỗỘộỚớỜờỞởỠỡỢợỤụỦủỨứỪừỬửỮữỰựỲỳỴỵỶỷỸỹ•");
        const QFontMetrics metrics(font);
        for (const QChar c : vietnamese) QVERIFY2(metrics.inFont(c), qPrintable(QString(c)));
    }

    // Each alias family answers with its own real faces: plain text of "svn_gilroy_medium" is the
    // medium face (as wide as svn_gilroy's medium), and bold asks get a real bold face.
    void weightsPickRealFaces()
    {
        const QString sample = QStringLiteral("Bước 3: Chụp CMND/ CCCD và quay video");
        QFont medium(QStringLiteral("svn_gilroy_medium"));
        QFont gilroyMedium(QStringLiteral("svn_gilroy"));
        gilroyMedium.setWeight(QFont::Medium);
        QFont gilroyRegular(QStringLiteral("svn_gilroy"));
        QCOMPARE(QFontMetrics(medium).horizontalAdvance(sample), QFontMetrics(gilroyMedium).horizontalAdvance(sample));
        QVERIFY(QFontMetrics(gilroyRegular).horizontalAdvance(sample) != QFontMetrics(gilroyMedium).horizontalAdvance(sample));

        QFont bold(QStringLiteral("svn_gilroy_medium"));
        bold.setWeight(QFont::Bold);
        QCOMPARE(QFontInfo(bold).weight(), int(QFont::Bold));
        QFont gilroyBold(QStringLiteral("svn_gilroy_bold"));
        QCOMPARE(QFontMetrics(bold).horizontalAdvance(sample), QFontMetrics(gilroyBold).horizontalAdvance(sample));
    }
};

QTEST_MAIN(TestAssets)
#include "tst_assets.moc"
