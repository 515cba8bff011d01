#pragma once
#include <QImage>
#include <QString>
#include <vector>

#include "face_pictures.h"

// The analysis package's fixtures: camera pictures of 720 × 1280 (a phone held upright) composed
// for the fixture screen (390 × 844), each classified as named by the demo models.
namespace demo_pictures {

inline constexpr QSize kFixtureSize{720, 1280};

struct DemoPicture {
    QString fileName;   // e.g. "card_front_chip.png"
    QImage picture;
    int expectedClass;  // the demo model's answer on the guide window (-1: not classified)
    QString meaning;
};

// The photographs the face pictures are made of.
struct Photos {
    Photo portrait;        // facedetect's example portrait: the fixtures' face
    Photo astronaut;       // scikit-image's astronaut: the camera scenes' face
    QImage landscape;      // facedetect's example landscape: a scene with nobody in it
};

// Card fixtures; the expected class is a CardValidationClass index. Those that expect a card
// class are that class's reference picture in the demo card model.
std::vector<DemoPicture> cardFixtures();

// Face fixtures; the expected class is a face-model index (0 VALID … 4 COVER), or -1 where the
// pipeline answers before the classifier.
std::vector<DemoPicture> faceFixtures(const Photos &photos);

} // namespace demo_pictures
