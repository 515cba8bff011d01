#pragma once
#include <QImage>
#include <QStringList>

// The demo ID card: both sides of a chip citizen identity card in the Vietnamese style, holding
// the fictitious data of specimen_card.h and marked "MẪU / SPECIMEN", drawn `width` pixels wide.
namespace demo_pictures {

QImage paintIdCardFront(int width);
QImage paintIdCardBack(int width);

// The three machine-readable lines of the back, check digits included (ICAO 9303, TD1).
QStringList specimenMrzLines();

// What spoils a photograph of a card: a lamp's reflection washing out its middle, or the thumb
// and fingers of the hand holding it over its lower right.
QImage withGlare(QImage card);
QImage withHoldingHand(QImage card);

} // namespace demo_pictures
