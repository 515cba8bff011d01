#pragma once
#include <QImage>

// The other documents the card classifier knows, drawn plainly (text as bars): the older citizen
// identity card (CCCD without a chip), the identity card (CMND) and a passport page. Only the
// analysis package's fixtures show them.
namespace demo_pictures {

enum class OtherDocument { frontCCCD, backCCCD, frontCMND, backCMND, passport };

QImage paintOtherDocument(OtherDocument kind);

} // namespace demo_pictures
