/*
 * Builds the two fixture lists, pairing each picture with its file name, expected class index and
 * meaning. Card pictures are laid on a table by fixtureOnTable and most face pictures are set
 * before a wall by inFaceWindow, both using the window computed from the same picture size and
 * screen. Pictures without a subject are the bare table or wall, and the two-head picture is
 * composed directly. Covers, glare and the holding hand are added to the subject before it is
 * placed in the scene.
 */
#include "demo_set.h"

#include <QPainter>

#include "id_card_painter.h"
#include "other_documents.h"
#include "screen_geometry.h"
#include "surroundings.h"

namespace demo_pictures {
namespace {

// All card fixtures share the 0.90 argument, so they differ only in the card itself and, for the
// cut one, in the shift.
QImage fixtureOnTable(const QImage &card, double shift = 0)
{
    return cardOnTable(table(kFixtureSize), card, cardWindow(kFixtureSize, kFixtureScreen), 0.90, shift);
}

// The face is centred in the window, because personInWindow's default position is used; faceShare
// is the face's width as a fraction of the window's.
QImage inFaceWindow(const Photo &photo, double faceShare)
{
    return personInWindow(wall(kFixtureSize), photo, faceWindow(kFixtureSize, kFixtureScreen), faceShare);
}

// Two heads one above the other, each large enough for the whole-frame detection; only the
// upper one lies in the face window.
QImage twoHeadsStacked(const Photos &photos)
{
    QImage pair = wall(kFixtureSize);
    QPainter p(&pair);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Two 640-pixel squares fill the 1280-pixel height exactly, with 40 pixels left on either side
    // of the 720 width. The crop rectangles are in source pixels, so they fit only these
    // particular photographs and must be chosen again if one is replaced.
    p.drawImage(QRectF(40, 0, 640, 640), photos.portrait.image.copy(QRect(102, 61, 333, 333)));
    p.drawImage(QRectF(40, 640, 640, 640), photos.astronaut.image.copy(QRect(150, 40, 200, 200)));
    return pair;
}

} // namespace

std::vector<DemoPicture> cardFixtures()
{
    constexpr int cardWidth = 856;
    // Each side is painted once and reused for its plain and altered fixtures, so those differ
    // only by the alteration.
    const QImage front = paintIdCardFront(cardWidth), back = paintIdCardBack(cardWidth);
    return {
        {QStringLiteral("card_front_chip.png"), fixtureOnTable(front), 17, QStringLiteral("valid_front_chip")},
        {QStringLiteral("card_back_chip.png"), fixtureOnTable(back), 18, QStringLiteral("valid_back_chip")},
        {QStringLiteral("card_front_cccd.png"), fixtureOnTable(paintOtherDocument(OtherDocument::frontCCCD)), 1, QStringLiteral("valid_front_CCCD")},
        {QStringLiteral("card_back_cccd.png"), fixtureOnTable(paintOtherDocument(OtherDocument::backCCCD)), 2, QStringLiteral("valid_back_CCCD")},
        {QStringLiteral("card_front_cmnd.png"), fixtureOnTable(paintOtherDocument(OtherDocument::frontCMND)), 3, QStringLiteral("valid_front_CMND")},
        {QStringLiteral("card_back_cmnd.png"), fixtureOnTable(paintOtherDocument(OtherDocument::backCMND)), 4, QStringLiteral("valid_back_CMND")},
        {QStringLiteral("card_passport.png"), fixtureOnTable(paintOtherDocument(OtherDocument::passport)), 25, QStringLiteral("valid_PASSPORT")},
        {QStringLiteral("card_front_chip_glare.png"), fixtureOnTable(withGlare(front)), 19, QStringLiteral("invalid_spotlight_CHIP_front")},
        {QStringLiteral("card_back_chip_glare.png"), fixtureOnTable(withGlare(back)), 20, QStringLiteral("invalid_spotlight_CHIP_back")},
        {QStringLiteral("card_front_chip_hand.png"), fixtureOnTable(withHoldingHand(front)), 21, QStringLiteral("invalid_hand_cover_CHIP_front")},
        {QStringLiteral("card_front_chip_cut.png"), fixtureOnTable(front, 0.42), 23, QStringLiteral("invalid_cut_edge_CHIP_front")},
        {QStringLiteral("card_none.png"), table(kFixtureSize), 0, QStringLiteral("invalid_background")},
    };
}

std::vector<DemoPicture> faceFixtures(const Photos &photos)
{
    const Photo &portrait = photos.portrait;
    // The covers are drawn on a copy of the same size, so the portrait's face centre and width
    // still hold. Keeping them makes personInWindow place a covered face just as it places the
    // bare one.
    auto covered = [&](QImage image) { return Photo{std::move(image), portrait.faceCentre, portrait.faceWidth}; };
    // The order of the list carries no meaning, as the expected class is stated per entry. The
    // small face still expects 0, since it is the uncovered portrait and only its share of the
    // window is reduced.
    return {
        {QStringLiteral("face_bare.png"), inFaceWindow(portrait, 0.68), 0, QStringLiteral("VALID")},
        {QStringLiteral("face_hand.png"), inFaceWindow(covered(withHand(portrait)), 0.68), 1, QStringLiteral("HAND")},
        {QStringLiteral("face_mask.png"), inFaceWindow(covered(withMask(portrait)), 0.66), 2, QStringLiteral("MASK")},
        {QStringLiteral("face_sunglasses.png"), inFaceWindow(covered(withSunglasses(portrait)), 0.68), 3, QStringLiteral("SUNGLASSES")},
        {QStringLiteral("face_cover.png"), inFaceWindow(covered(withScarf(portrait, 0.55)), 0.68), 4, QStringLiteral("COVER")},
        {QStringLiteral("face_small.png"), inFaceWindow(portrait, 0.3), 0, QStringLiteral("SMALL_FACE (classified VALID, then too small)")},
        {QStringLiteral("face_two.png"), twoHeadsStacked(photos), -1, QStringLiteral("TWO_FACE")},
        {QStringLiteral("face_none.png"), wall(kFixtureSize), -1, QStringLiteral("NO_FACE")},
    };
}

} // namespace demo_pictures
