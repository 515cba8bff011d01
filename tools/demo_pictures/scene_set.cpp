/*
 * Composes the simulated camera's pictures: cards laid on a table and people set before a plain
 * backdrop. scenePictures prepares the cards and the shared face picture, and the local helpers
 * put each subject into a guide window worked out from kSceneSize and kModuleScreen. Cards use
 * cardWindow and faces use faceWindow, so the subjects follow when the geometry changes. The
 * pictures are returned in memory with their file names and descriptions; saving them is left to
 * the caller.
 */
#include "scene_set.h"

#include <QPainter>

#include "id_card_painter.h"
#include "screen_geometry.h"
#include "surroundings.h"

namespace demo_pictures {
namespace {

QImage sceneOnTable(const QImage &card)
{
    return cardOnTable(table(kSceneSize), card, cardWindow(kSceneSize, kModuleScreen));
}

// The wall behind the astronaut continues her photograph's own backdrop.
QImage backdropOf(const Photo &photo)
{
    // One pixel stands for the whole backdrop: middle column, third row. The photo must therefore
    // be at least three rows high and show plain background at that spot.
    QImage picture(kSceneSize, QImage::Format_ARGB32_Premultiplied);
    picture.fill(photo.image.pixel(photo.image.width() / 2, 2));
    return picture;
}

QImage person(const Photo &photo, double faceShare, QPointF at = {0.5, 0.5})
{
    return personInWindow(backdropOf(photo), photo, faceWindow(kSceneSize, kModuleScreen), faceShare, at);
}

// Two people side by side, each in one half of the picture, both faces inside the oval.
QImage twoPeople(const Photos &photos)
{
    const QRect window = faceWindow(kSceneSize, kModuleScreen);
    const double half = kSceneSize.width() / 2.0;
    QImage picture = backdropOf(photos.astronaut);
    // The painter is a temporary that ends with this statement, so it has let go of the picture
    // before the picture is passed on below.
    QPainter(&picture).fillRect(QRectF(half, 0, half, kSceneSize.height()), photos.portrait.image.pixel(photos.portrait.image.width() / 2, 2));
    // Each face takes 0.46 of the window's width, 0.92 together, which leaves room for both side
    // by side.
    picture = personInWindow(picture, photos.astronaut, window, 0.46, {0.25, 0.5}, QRectF(0, 0, half, kSceneSize.height()));
    return personInWindow(picture, photos.portrait, window, 0.46, {0.75, 0.5}, QRectF(half, 0, half, kSceneSize.height()));
}

QImage landscape(const QImage &photo)
{
    QImage picture(kSceneSize, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&picture);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Expanding makes the photo cover the whole scene, so no unpainted pixel remains, and the
    // offsets below are zero or negative. A 1600 × 1200 photo becomes 2560 × 1920 and is drawn at
    // x = -740, losing 740 pixels on either side.
    const QImage scaled = photo.scaled(kSceneSize, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    p.drawImage(QPoint((kSceneSize.width() - scaled.width()) / 2, (kSceneSize.height() - scaled.height()) / 2), scaled);
    return picture;
}

} // namespace

std::vector<ScenePicture> scenePictures(const Photos &photos)
{
    constexpr int cardWidth = 1200;   // drawn larger, then laid down at the window's size
    const QImage front = paintIdCardFront(cardWidth), back = paintIdCardBack(cardWidth);

    constexpr double faceShare = 0.68;   // the face box covers well over a quarter of the oval
    const Photo &astronaut = photos.astronaut;
    // Kept in a variable because both turned heads start from this same picture.
    const QImage centred = person(astronaut, faceShare);
    const QRect window = faceWindow(kSceneSize, kModuleScreen);
    // The turn's centre and size derive from this width, so they follow faceShare. In a window 500
    // pixels wide the face is 340 wide, the centre lies 51 above the window's middle and the size
    // passed on is 265.2.
    const double faceWidth = faceShare * window.width();
    // The head (hair included, the suit's collar ring left out) turns about its own centre.
    const QPointF headCentre(window.center().x() + 0.5, window.center().y() + 0.5 - faceWidth * 0.15);
    // Keeps the original face centre and width, so the scarfed face is placed just like the
    // uncovered one.
    const Photo scarfed{withScarf(astronaut, 0.47), astronaut.faceCentre, astronaut.faceWidth};

    // Glare is put on the card before the card is laid down, so the table around it stays unlit.
    return {
        {QStringLiteral("id_card_front.png"), sceneOnTable(front), QStringLiteral("the front of the demo ID card on a table, filling the card window")},
        {QStringLiteral("id_card_back.png"), sceneOnTable(back), QStringLiteral("the back of that card (chip, fingerprints, machine-readable zone)")},
        {QStringLiteral("id_card_front_glare.png"), sceneOnTable(withGlare(front)), QStringLiteral("the front under a lamp's reflection")},
        {QStringLiteral("id_card_back_glare.png"), sceneOnTable(withGlare(back)), QStringLiteral("the back under a lamp's reflection")},
        {QStringLiteral("no_card.png"), table(kSceneSize), QStringLiteral("the empty table")},
        {QStringLiteral("face_center.png"), centred, QStringLiteral("one face looking at the camera, filling the face oval")},
        // The camera faces the person, so a turn to their left shows towards the picture's right.
        {QStringLiteral("face_turned_left.png"), turnedHead(centred, headCentre, faceWidth * 0.78, 40),
         QStringLiteral("the same head turned about 40 degrees to the person's left")},
        {QStringLiteral("face_turned_right.png"), turnedHead(centred, headCentre, faceWidth * 0.78, -40),
         QStringLiteral("the same head turned about 40 degrees to the person's right")},
        {QStringLiteral("two_faces.png"), twoPeople(photos), QStringLiteral("two people side by side, both in the oval")},
        {QStringLiteral("covered_face.png"), person(scarfed, faceShare), QStringLiteral("the face with a green scarf pulled up over mouth and chin")},
        {QStringLiteral("face_far.png"), person(astronaut, 0.3), QStringLiteral("the face far from the camera, small in the oval")},
        {QStringLiteral("face_off_centre.png"), person(astronaut, 0.5, {0.5, -0.12}),
         QStringLiteral("the face above the oval, only the chin inside it")},
        {QStringLiteral("nobody.png"), landscape(photos.landscape), QStringLiteral("a landscape, no one in it")},
    };
}

} // namespace demo_pictures
