#pragma once
#include <span>
#include <vector>

#include "ai_service/models/anchor_option.h"
#include "ai_service/models/detection.h"
#include "ai_service/models/options_face.h"

// The face detector's post-processing stages, each a plain function of its inputs.
namespace ekyc_sdk::util_face {

// The anchors of the layout: 896 for the detector's layout, stride-16 cells first, row-major;
// empty when the strides do not match numLayers.
std::vector<Anchor> getAnchors(const AnchorOption &anchorOption);

// Scores through the clipping and the logistic function, then the detections above the threshold.
std::vector<Detection> process(const OptionsFace &options, std::span<const double> rawScores,
                               std::span<const double> rawBoxes, const std::vector<Anchor> &anchors);

std::vector<Detection> convertToDetections(std::span<const double> rawBoxes, const std::vector<Anchor> &anchors,
                                           std::span<const double> scores, const OptionsFace &options);

// Box i against its anchor: ymin, xmin, ymax, xmax, then x, y of each landmark.
std::vector<double> decodeBox(std::span<const double> rawBoxes, int i, const std::vector<Anchor> &anchors,
                              const OptionsFace &options);

// Greedy overlap removal at IoU 0.3 in image pixels; highest score first.
std::vector<Detection> origNms(const std::vector<Detection> &detections, int width, int height);

// Score-weighted overlap removal: the best remaining box and every box overlapping it at IoU
// above minSuppressionThreshold become one detection whose box edges and landmarks are their
// score-weighted means and whose score is the best one's; highest score first. The IoU is taken in
// fractions of the picture, which gives the same value as in pixels.
std::vector<Detection> weightedNms(const std::vector<Detection> &detections, double minSuppressionThreshold = 0.3);

// Intersection over union of two boxes; 0 when they do not overlap or have no area.
double intersectionOverUnion(const Detection &a, const Detection &b);

// The list operations origNms is written with.
std::vector<double> _quickSort(const std::vector<double> &values);
std::vector<double> _sum(const std::vector<double> &a, const std::vector<double> &b);
std::vector<double> _minimum(double value, const std::vector<double> &values);
std::vector<double> _maximum(double value, const std::vector<double> &values);
std::vector<int> _itemIndex(const std::vector<double> &sortedValues, const std::vector<double> &values);

} // namespace ekyc_sdk::util_face
