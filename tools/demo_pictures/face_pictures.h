#pragma once
#include <QImage>
#include <QPointF>

// Share of the picture's width a framed face spans: large enough that the detector's face box
// covers over a quarter of the face screens' guide window, turned or not.
constexpr double faceShare = 0.56;

// A portrait photograph placed so that the face fills the face screens' oval guide window of a
// portrait camera picture of `size`. faceCentre and faceWidth locate the face in the photograph.
QImage framedFace(const QImage &photo, QPointF faceCentre, double faceWidth, QSize size);

// The same face with the head turned by `degrees` about the vertical axis (positive: towards the
// picture's right), by mapping the head onto a cylinder.
QImage turnedFace(const QImage &framed, QPointF headCentre, double headRadius, double degrees);

// Two people side by side, both fully in the picture.
QImage twoFaces(const QImage &first, QPointF firstCentre, double firstWidth,
                const QImage &second, QPointF secondCentre, double secondWidth, QSize size);

// A hand held over the nose and mouth of a framed face.
QImage coveredFace(const QImage &framed, QPointF faceCentre, double faceWidth);
