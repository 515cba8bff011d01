#include "demo_pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>

#include "image/image_utils.h"

namespace demo_models {

using ekyc_sdk::ImageUtils;
using ekyc_sdk::SdkConfig;

SdkConfig cardScreenConfig()
{
    SdkConfig config;
    config.screenSize = QSizeF(390, 844);
    config.maskView = {16, 210, 390 - 32, 228};
    config.validationStep = ekyc_sdk::ValidationStep::CARDFRONT;
    return config;
}

SdkConfig faceScreenConfig()
{
    SdkConfig config;
    config.screenSize = QSizeF(390, 844);
    config.maskView = {0, 173, 390, 844 - 346};
    config.validationStep = ekyc_sdk::ValidationStep::CARDBACK;
    return config;
}

namespace {

constexpr int kCardW = 856, kCardH = 540; // ID-1 proportions, 10 px per mm

enum class Card { frontChip, backChip, frontCCCD, backCCCD, frontCMND, backCMND, passport };

void emblem(QPainter &p, QPointF centre, double radius)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xC8, 0x10, 0x2E));
    p.drawEllipse(centre, radius, radius);
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        const double r = (i % 2 == 0) ? radius * 0.6 : radius * 0.25;
        const double a = -M_PI / 2 + i * M_PI / 5;
        const QPointF point(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
        i == 0 ? star.moveTo(point) : star.lineTo(point);
    }
    star.closeSubpath();
    p.setBrush(QColor(0xFF, 0xD7, 0x00));
    p.drawPath(star);
}

void photo(QPainter &p, QRectF box)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x9F, 0xB3, 0xC8));
    p.drawRect(box);
    p.setBrush(QColor(0x2B, 0x22, 0x1E));
    p.drawEllipse(QRectF(box.x() + box.width() * 0.22, box.y() + box.height() * 0.12, box.width() * 0.56, box.height() * 0.5));
    p.setBrush(QColor(0xE0, 0xB8, 0x99));
    p.drawEllipse(QRectF(box.x() + box.width() * 0.28, box.y() + box.height() * 0.2, box.width() * 0.44, box.height() * 0.48));
    p.drawRoundedRect(QRectF(box.x() + box.width() * 0.12, box.y() + box.height() * 0.72, box.width() * 0.76, box.height() * 0.4), 30, 30);
}

void textLines(QPainter &p, double x, double y, double width, int lines, double gap, QColor colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    QRandomGenerator random(static_cast<quint32>(x * 31 + y * 17 + lines));
    for (int i = 0; i < lines; ++i)
        p.drawRect(QRectF(x, y + i * gap, width * (0.55 + 0.45 * random.bounded(1.0)), gap * 0.35));
}

void text(QPainter &p, QRectF box, const QString &words, QColor colour, int pixelSize, bool bold = true)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, words);
}

void qrCode(QPainter &p, QRectF box)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(box);
    QRandomGenerator random(7);
    const double m = box.width() / 21;
    p.setBrush(Qt::black);
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 21; ++x)
            if (random.bounded(2) || ((x < 7 || x > 13) && y < 7) || (x < 7 && y > 13))
                p.drawRect(QRectF(box.x() + x * m, box.y() + y * m, m, m));
}

void mrz(QPainter &p, QRectF band)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFA, 0xFA, 0xF5));
    p.drawRect(band);
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(static_cast<int>(band.height() / 4.2));
    p.setFont(font);
    p.setPen(QColor(0x20, 0x20, 0x20));
    const QStringList lines{QStringLiteral("IDVNM0790012345<<<<<<<<<<<<<<<"), QStringLiteral("9001018M3001012VNM<<<<<<<<<<<6"),
                            QStringLiteral("NGUYEN<<VAN<AN<<<<<<<<<<<<<<<<")};
    for (int i = 0; i < lines.size(); ++i)
        p.drawText(QRectF(band.x() + 20, band.y() + band.height() * (0.05 + 0.31 * i), band.width() - 40, band.height() * 0.3),
                   Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
}

void fingerprints(QPainter &p, QRectF first, QRectF second)
{
    for (const QRectF &box : {first, second}) {
        p.setPen(QPen(QColor(0x70, 0x70, 0x78), 3));
        p.setBrush(QColor(0xF4, 0xF4, 0xF4));
        p.drawRect(box);
        for (int i = 1; i < 7; ++i)
            p.drawEllipse(box.center(), box.width() * 0.06 * i, box.height() * 0.06 * i);
    }
}

QImage drawCard(Card kind)
{
    QImage card(kCardW, kCardH, QImage::Format_ARGB32_Premultiplied);
    card.fill(Qt::transparent);
    QPainter p(&card);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(0, 0, kCardW, kCardH), 32, 32);
    p.setClipPath(outline);
    auto background = [&](QColor top, QColor bottom) {
        QLinearGradient gradient(0, 0, kCardW, kCardH);
        gradient.setColorAt(0, top);
        gradient.setColorAt(1, bottom);
        p.fillRect(card.rect(), gradient);
    };
    switch (kind) {
    case Card::frontChip:
        background(QColor(0xEA, 0xF2, 0xF8), QColor(0xD2, 0xE2, 0xEE));
        emblem(p, {95, 90}, 60);
        text(p, {180, 30, 520, 40}, QStringLiteral("CỘNG HÒA XÃ HỘI CHỦ NGHĨA VIỆT NAM"), QColor(0x1A, 0x1A, 0x40), 24);
        text(p, {180, 75, 520, 60}, QStringLiteral("CĂN CƯỚC CÔNG DÂN"), QColor(0xC8, 0x10, 0x2E), 44);
        qrCode(p, {700, 24, 132, 132});
        photo(p, {40, 200, 220, 290});
        textLines(p, 300, 200, 520, 7, 44, QColor(0x30, 0x30, 0x50));
        break;
    case Card::backChip:
        background(QColor(0xE6, 0xEB, 0xF0), QColor(0xD6, 0xDD, 0xE6));
        p.setBrush(QColor(0xD4, 0xAF, 0x37));
        p.setPen(QPen(QColor(0x8A, 0x6D, 0x1A), 3));
        p.drawRoundedRect(QRectF(620, 50, 150, 115), 14, 14);
        p.drawLine(QPointF(620, 107), QPointF(770, 107));
        p.drawLine(QPointF(695, 50), QPointF(695, 165));
        fingerprints(p, {40, 40, 130, 160}, {190, 40, 130, 160});
        textLines(p, 360, 200, 450, 3, 40, QColor(0x40, 0x40, 0x55));
        mrz(p, {0, 360, kCardW, 180});
        break;
    case Card::frontCCCD:
        background(QColor(0xDF, 0xF2, 0xE6), QColor(0xC4, 0xE4, 0xD2));
        p.fillRect(QRectF(0, 0, kCardW, 150), QColor(0x1E, 0x5A, 0xA8));
        emblem(p, {95, 75}, 55);
        text(p, {180, 20, 560, 40}, QStringLiteral("CỘNG HÒA XÃ HỘI CHỦ NGHĨA VIỆT NAM"), Qt::white, 24);
        text(p, {180, 70, 560, 60}, QStringLiteral("CĂN CƯỚC CÔNG DÂN"), QColor(0xFF, 0xE0, 0x60), 44);
        photo(p, {40, 190, 220, 290});
        textLines(p, 300, 190, 520, 7, 44, QColor(0x20, 0x40, 0x30));
        break;
    case Card::backCCCD:
        background(QColor(0xF3, 0xE9, 0xD5), QColor(0xE6, 0xD6, 0xB8));
        fingerprints(p, {560, 40, 130, 160}, {705, 40, 130, 160});
        p.setPen(QPen(QColor(0xC8, 0x10, 0x2E), 6));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(200, 400), 90, 90);
        textLines(p, 40, 50, 480, 6, 46, QColor(0x50, 0x40, 0x30));
        break;
    case Card::frontCMND:
        background(QColor(0xC6, 0xDB, 0xF2), QColor(0xA9, 0xC8, 0xEA));
        p.setPen(QPen(QColor(0x7F, 0xA6, 0xD6), 2));
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < 40; ++i)
            p.drawEllipse(QPointF(430, 300), 20.0 + i * 12, 10.0 + i * 7);
        emblem(p, {110, 110}, 70);
        text(p, {220, 40, 600, 60}, QStringLiteral("CHỨNG MINH NHÂN DÂN"), QColor(0xC8, 0x10, 0x2E), 46);
        photo(p, {50, 240, 180, 240});
        textLines(p, 270, 140, 540, 7, 50, QColor(0x10, 0x20, 0x60));
        break;
    case Card::backCMND:
        background(QColor(0xDE, 0xD8, 0xF0), QColor(0xCB, 0xC2, 0xE6));
        p.setPen(QPen(QColor(0x50, 0x48, 0x80), 3));
        for (int i = 0; i <= 4; ++i)
            p.drawLine(QPointF(40, 60 + i * 60), QPointF(816, 60 + i * 60));
        p.drawLine(QPointF(430, 60), QPointF(430, 300));
        fingerprints(p, {60, 330, 160, 180}, {250, 330, 160, 180});
        textLines(p, 460, 360, 350, 3, 50, QColor(0x30, 0x28, 0x60));
        break;
    case Card::passport:
        background(QColor(0xF7, 0xE4, 0xDA), QColor(0xEC, 0xCF, 0xC2));
        text(p, {40, 20, 760, 50}, QStringLiteral("HỘ CHIẾU / PASSPORT"), QColor(0x5A, 0x1E, 0x1E), 38);
        photo(p, {40, 90, 230, 290});
        textLines(p, 310, 100, 500, 6, 46, QColor(0x50, 0x30, 0x30));
        mrz(p, {0, 400, kCardW, 140});
        break;
    }
    return card;
}

void spotlight(QImage &card)
{
    QPainter p(&card);
    QRadialGradient glare(QPointF(480, 260), 300);
    glare.setColorAt(0, QColor(255, 255, 255, 255));
    glare.setColorAt(0.55, QColor(255, 255, 255, 235));
    glare.setColorAt(1, QColor(255, 255, 255, 0));
    p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    p.fillRect(card.rect(), glare);
}

void handOver(QImage &card)
{
    QPainter p(&card);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xD2, 0x96, 0x6E));
    p.drawEllipse(QRectF(470, 250, 420, 360));
    for (int i = 0; i < 4; ++i) {
        p.save();
        p.translate(520 + i * 70, 300);
        p.rotate(-25);
        p.drawRoundedRect(QRectF(-30, -260, 64, 300), 30, 30);
        p.restore();
    }
}

QImage table()
{
    QImage scene(kSceneWidth, kSceneHeight, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&scene);
    QLinearGradient wood(0, 0, kSceneWidth, kSceneHeight);
    wood.setColorAt(0, QColor(0x7A, 0x5A, 0x40));
    wood.setColorAt(1, QColor(0x5C, 0x40, 0x2C));
    p.fillRect(scene.rect(), wood);
    p.setPen(QPen(QColor(0x4E, 0x36, 0x24, 120), 4));
    for (int y = 0; y < kSceneHeight; y += 37)
        p.drawLine(QPointF(0, y), QPointF(kSceneWidth, y + 20 * std::sin(y * 0.05)));
    return scene;
}

// The card window of the scene, less a margin, shifted by `shift` of its width.
QImage onTable(const QImage &card, double shift = 0.0)
{
    QImage scene = table();
    const QRect window = ImageUtils::cropRect(scene.size(), cardScreenConfig());
    QPainter p(&scene);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF target = QRectF(window).adjusted(14, 10, -14, -10).translated(shift * window.width(), 0);
    p.drawImage(target, card);
    return scene;
}

} // namespace

std::vector<DemoPicture> cardScenes()
{
    QImage glare = drawCard(Card::frontChip);
    spotlight(glare);
    QImage hand = drawCard(Card::frontChip);
    handOver(hand);
    return {
        {QStringLiteral("card_front_chip.png"), onTable(drawCard(Card::frontChip)), 17, QStringLiteral("valid_front_chip")},
        {QStringLiteral("card_back_chip.png"), onTable(drawCard(Card::backChip)), 18, QStringLiteral("valid_back_chip")},
        {QStringLiteral("card_front_cccd.png"), onTable(drawCard(Card::frontCCCD)), 1, QStringLiteral("valid_front_CCCD")},
        {QStringLiteral("card_back_cccd.png"), onTable(drawCard(Card::backCCCD)), 2, QStringLiteral("valid_back_CCCD")},
        {QStringLiteral("card_front_cmnd.png"), onTable(drawCard(Card::frontCMND)), 3, QStringLiteral("valid_front_CMND")},
        {QStringLiteral("card_back_cmnd.png"), onTable(drawCard(Card::backCMND)), 4, QStringLiteral("valid_back_CMND")},
        {QStringLiteral("card_passport.png"), onTable(drawCard(Card::passport)), 25, QStringLiteral("valid_PASSPORT")},
        {QStringLiteral("card_front_chip_glare.png"), onTable(glare), 19, QStringLiteral("invalid_spotlight_CHIP_front")},
        {QStringLiteral("card_front_chip_hand.png"), onTable(hand), 21, QStringLiteral("invalid_hand_cover_CHIP_front")},
        {QStringLiteral("card_front_chip_cut.png"), onTable(drawCard(Card::frontChip), 0.42), 23,
         QStringLiteral("invalid_cut_edge_CHIP_front")},
        {QStringLiteral("card_none.png"), table(), 0, QStringLiteral("invalid_background")},
    };
}

namespace {

// Where the portrait's face is, in fractions of the portrait (its face box centre and width).
struct PortraitFace {
    QPointF centre{0.52, 0.44};
    double width = 0.40;
};

QImage wall()
{
    QImage scene(kSceneWidth, kSceneHeight, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&scene);
    QLinearGradient gradient(0, 0, 0, kSceneHeight);
    gradient.setColorAt(0, QColor(0xD6, 0xD0, 0xC6));
    gradient.setColorAt(1, QColor(0xB4, 0xAC, 0xA0));
    p.fillRect(scene.rect(), gradient);
    return scene;
}

// The portrait scaled so its face is `faceShare` of the face window's width, centred in it.
QImage personInWindow(const QImage &portrait, double faceShare, QPointF windowPoint = {0.5, 0.5})
{
    QImage scene = wall();
    const QRect window = ImageUtils::cropRect(scene.size(), faceScreenConfig());
    const PortraitFace face;
    const double scale = faceShare * window.width() / (face.width * portrait.width());
    const QSizeF size(portrait.width() * scale, portrait.height() * scale);
    const QPointF faceAt(window.x() + windowPoint.x() * window.width(), window.y() + windowPoint.y() * window.height());
    const QPointF topLeft(faceAt.x() - face.centre.x() * size.width(), faceAt.y() - face.centre.y() * size.height());
    QPainter p(&scene);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(topLeft, size), portrait);
    return scene;
}

// Covers drawn on the portrait itself, in fractions of its size.
QImage withMask(QImage portrait)
{
    QPainter p(&portrait);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = portrait.width(), h = portrait.height();
    QPainterPath mask;
    mask.moveTo(0.37 * w, 0.50 * h);
    mask.cubicTo(0.45 * w, 0.48 * h, 0.59 * w, 0.48 * h, 0.67 * w, 0.50 * h);
    mask.lineTo(0.65 * w, 0.59 * h);
    mask.cubicTo(0.60 * w, 0.67 * h, 0.44 * w, 0.67 * h, 0.39 * w, 0.59 * h);
    mask.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x40, 0xA8, 0xFF, 170));
    p.drawPath(mask);
    p.setPen(QPen(QColor(0x5F, 0xA8, 0xD8), 0.006 * w));
    for (int i = 1; i < 4; ++i)
        p.drawLine(QPointF(0.39 * w, (0.50 + 0.035 * i) * h), QPointF(0.65 * w, (0.50 + 0.035 * i) * h));
    return portrait;
}

QImage withSunglasses(QImage portrait)
{
    QPainter p(&portrait);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = portrait.width(), h = portrait.height();
    p.setPen(QPen(QColor(0x10, 0x10, 0x10), 0.01 * w));
    p.setBrush(QColor(0x0C, 0x0C, 0x10));
    p.drawRoundedRect(QRectF(0.35 * w, 0.265 * h, 0.15 * w, 0.12 * h), 0.03 * w, 0.03 * w);
    p.drawRoundedRect(QRectF(0.52 * w, 0.265 * h, 0.15 * w, 0.12 * h), 0.03 * w, 0.03 * w);
    p.drawLine(QPointF(0.50 * w, 0.31 * h), QPointF(0.52 * w, 0.31 * h));
    return portrait;
}

QImage withHand(QImage portrait)
{
    QPainter p(&portrait);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = portrait.width(), h = portrait.height();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0x8C, 0x20, 200)); // warm light on the palm
    p.drawEllipse(QRectF(0.40 * w, 0.50 * h, 0.24 * w, 0.17 * h));
    for (int i = 0; i < 4; ++i)
        p.drawRoundedRect(QRectF((0.405 + 0.058 * i) * w, 0.47 * h, 0.05 * w, 0.12 * h), 0.025 * w, 0.025 * w);
    return portrait;
}

QImage withCover(QImage portrait)
{
    QPainter p(&portrait);
    const double w = portrait.width(), h = portrait.height();
    p.fillRect(QRectF(0.34 * w, 0.50 * h, 0.36 * w, 0.18 * h), QColor(0x2E, 0xB0, 0x3A, 200));
    return portrait;
}

} // namespace

std::vector<DemoPicture> faceScenes(const QString &portraitPath, const QString &secondPortraitPath)
{
    const QImage portrait(portraitPath), second(secondPortraitPath);
    if (portrait.isNull() || second.isNull())
        return {};
    // Two heads one above the other, each large enough for the whole-frame detection.
    QImage pair = wall();
    {
        QPainter p(&pair);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(40, 0, 640, 640), portrait.copy(QRect(102, 61, 333, 333)));
        p.drawImage(QRectF(40, 640, 640, 640), second.copy(QRect(150, 40, 200, 200)));
    }
    return {
        {QStringLiteral("face_bare.png"), personInWindow(portrait, 0.68), 0, QStringLiteral("VALID")},
        {QStringLiteral("face_hand.png"), personInWindow(withHand(portrait), 0.68), 1, QStringLiteral("HAND")},
        {QStringLiteral("face_mask.png"), personInWindow(withMask(portrait), 0.66), 2, QStringLiteral("MASK")},
        {QStringLiteral("face_sunglasses.png"), personInWindow(withSunglasses(portrait), 0.68), 3, QStringLiteral("SUNGLASSES")},
        {QStringLiteral("face_cover.png"), personInWindow(withCover(portrait), 0.68), 4, QStringLiteral("COVER")},
        {QStringLiteral("face_small.png"), personInWindow(portrait, 0.3), 0, QStringLiteral("SMALL_FACE (classified VALID, then too small)")},
        {QStringLiteral("face_two.png"), pair, -1, QStringLiteral("TWO_FACE")},
        {QStringLiteral("face_none.png"), wall(), -1, QStringLiteral("NO_FACE")},
    };
}

} // namespace demo_models
