// Draws the simulated camera's scene pictures into a folder:
//   ekyc-scene-maker <out-dir> <astronaut.png> <portrait.jpg> <landscape.jpg>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <cstdio>

#include "face_pictures.h"
#include "id_card_painter.h"

namespace {

// Where the faces are in the two photographs (pixels of the 512 x 512 originals).
const QPointF astronautFace(224, 128);
constexpr double astronautFaceWidth = 100;
const QPointF portraitFace(256, 215);
constexpr double portraitFaceWidth = 165;

// Ends the program with code 1 if the picture can't be read, so callers never get a null image.
QImage read(const QString &path)
{
    QImageReader reader(path);
    // Applies the orientation stored in the file, so the pixel positions above are counted in the
    // upright picture.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull()) {
        std::fprintf(stderr, "ekyc-scene-maker: cannot read %s: %s\n", qPrintable(path), qPrintable(reader.errorString()));
        std::exit(1);
    }
    return image.convertToFormat(QImage::Format_ARGB32);
}

void save(const QImage &image, const QDir &dir, const QString &name)
{
    // Qt picks the file format from the name's ending.
    if (!image.save(dir.filePath(name))) {
        std::fprintf(stderr, "ekyc-scene-maker: cannot write %s\n", qPrintable(dir.filePath(name)));
        std::exit(1);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);   // fonts need the GUI application
    if (argc != 5) {
        std::fprintf(stderr, "usage: ekyc-scene-maker <out-dir> <astronaut.png> <portrait.jpg> <landscape.jpg>\n");
        // Wrong usage gives 2, a failed read or write 1.
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(out.path());
    const QImage astronaut = read(QString::fromLocal8Bit(argv[2]));
    const QImage portrait = read(QString::fromLocal8Bit(argv[3]));
    const QImage landscape = read(QString::fromLocal8Bit(argv[4]));

    // Portrait camera pictures at the largest preset the capture screens use (1080 x 1920).
    const QSize size(1080, 1920);
    // A 3:4 crop from x = 136 to 376, so its middle is x = 256, the same as portraitFace. A
    // different portrait needs both changed.
    const QImage idPhoto = portrait.copy(QRect(136, 60, 240, 320));
    // The card is painted larger than the roughly 766 pixels it takes up on the table, so it is
    // only ever scaled down.
    save(cardOnTable(paintIdCardFront(1200, idPhoto), size), out, QStringLiteral("id_card_front.png"));
    save(cardOnTable(paintIdCardBack(1200), size), out, QStringLiteral("id_card_back.png"));

    const QImage face = framedFace(astronaut, astronautFace, astronautFaceWidth, size);
    // The turned and covered pictures below are worked out from this centre and width, so both
    // must agree with where framedFace puts the face.
    const QPointF faceCentre(size.width() / 2.0, size.height() / 2.0);
    const double faceWidth = size.width() * faceShare;
    save(face, out, QStringLiteral("face_center.png"));
    // The head (hair included, the suit's collar ring left out) turns about its own centre.
    const QPointF headCentre(faceCentre.x(), faceCentre.y() - faceWidth * 0.15);
    // Both turns start from the same untouched face and differ only in the sign of the angle.
    save(turnedFace(face, headCentre, faceWidth * 0.78, -40), out, QStringLiteral("face_turned_left.png"));
    save(turnedFace(face, headCentre, faceWidth * 0.78, 40), out, QStringLiteral("face_turned_right.png"));
    save(twoFaces(astronaut, astronautFace, astronautFaceWidth, portrait, portraitFace, portraitFaceWidth, size),
         out, QStringLiteral("two_faces.png"));
    save(coveredFace(face, faceCentre, faceWidth), out, QStringLiteral("covered_face.png"));

    QImage nobody(size, QImage::Format_ARGB32);
    {
        // The inner block ends the painter before the picture is saved.
        QPainter p(&nobody);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The scaled picture covers the whole size, so nothing is left unfilled, and the surplus
        // is cut evenly. A 1600 x 900 landscape becomes 3413 x 1920 and is drawn from x = -1166.
        const QImage scaled = landscape.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        p.drawImage(QPoint((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2), scaled);
    }
    save(nobody, out, QStringLiteral("nobody.png"));
    return 0;
}
