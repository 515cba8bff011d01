/*
 * Turns a face detector's raw scores and boxes into detections and merges the overlapping ones.
 * getAnchors lays out reference boxes, and process maps the raw scores and passes them to
 * convertToDetections, which decodes each box that reaches the threshold against the anchor of the
 * same index. Anchors must therefore come in the order of the model's output. origNms and
 * weightedNms are two ways to thin the result: one keeps the best box as it is, the other averages
 * its cluster. The functions share no state and work on their arguments alone.
 */
#include "util_face.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace ekyc_sdk::util_face {

namespace {

// Spaces the scales evenly from minScale at index 0 to maxScale at the last: 0.15 to 0.75 over
// four strides gives 0.35 at index 1. A single stride would divide by zero, so it takes the
// midpoint.
double calculateScale(double minScale, double maxScale, int strideIndex, int numStrides)
{
    if (numStrides == 1)
        return (minScale + maxScale) * 0.5;
    return minScale + (maxScale - minScale) * strideIndex / (numStrides - 1.0);
}

} // namespace

std::vector<Anchor> getAnchors(const AnchorOption &options)
{
    std::vector<Anchor> anchors;
    const int numStrides = static_cast<int>(options.strides.size());
    // Needs one stride per layer. Otherwise the list is empty, and process() then finds nothing.
    if (numStrides != options.numLayers)
        return anchors;

    int layer = 0;
    while (layer < numStrides) {
        std::vector<double> anchorHeight, anchorWidth, aspectRatios, scales;
        // Consecutive layers with the same stride share one feature map.
        int lastSameStrideLayer = layer;
        // Strides {8, 16, 16, 16} make two groups. With one aspect ratio and the interpolated
        // scale on, a cell holds 2 anchors in the first and 6 in the second; a 128 x 128 input
        // gives 16·16·2 + 8·8·6 = 896 anchors.
        while (lastSameStrideLayer < numStrides && options.strides[lastSameStrideLayer] == options.strides[layer]) {
            const double scale = calculateScale(options.minScale, options.maxScale, lastSameStrideLayer, numStrides);
            // Layer 0 can have three fixed shapes in place of the configured ratios: a small
            // square and two oblong boxes at the layer's scale.
            if (lastSameStrideLayer == 0 && options.reduceBoxesInLowestLayer) {
                aspectRatios.insert(aspectRatios.end(), {1.0, 2.0, 0.5});
                scales.insert(scales.end(), {0.1, scale, scale});
            } else {
                for (double ratio : options.aspectRatios) {
                    aspectRatios.push_back(ratio);
                    scales.push_back(scale);
                }
                if (options.interpolatedScaleAspectRatio > 0.0) {
                    // The last layer has no successor, so 1.0 stands in for the next scale.
                    const double next = lastSameStrideLayer == numStrides - 1
                        ? 1.0
                        : calculateScale(options.minScale, options.maxScale, lastSameStrideLayer + 1, numStrides);
                    // The geometric mean adds a size between two layers: 0.25 and 0.49 give 0.35.
                    scales.push_back(std::sqrt(scale * next));
                    aspectRatios.push_back(options.interpolatedScaleAspectRatio);
                }
            }
            ++lastSameStrideLayer;
        }
        for (std::size_t i = 0; i < aspectRatios.size(); ++i) {
            // The ratio is width to height, and the area stays scale squared: scale 0.2 with ratio
            // 4 gives a width of 0.4 and a height of 0.1.
            const double ratioSqrt = std::sqrt(aspectRatios[i]);
            anchorHeight.push_back(scales[i] / ratioSqrt);
            anchorWidth.push_back(scales[i] * ratioSqrt);
        }
        int rows, columns;
        // Given feature map sizes win over computed ones; the group's first layer picks the entry.
        if (options.featureMapHeightSize() > 0) {
            rows = options.featureMapHeight[static_cast<std::size_t>(layer)];
            columns = options.featureMapWidth[static_cast<std::size_t>(layer)];
        } else {
            const int stride = options.strides[static_cast<std::size_t>(layer)];
            // Rounded up so that a partial cell at the edge still counts: 130 / 16 gives 9 rows.
            rows = static_cast<int>(std::ceil(static_cast<double>(options.inputSizeHeight) / stride));
            columns = static_cast<int>(std::ceil(static_cast<double>(options.inputSizeWidth) / stride));
        }
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < columns; ++x) {
                // The order is row, column, then shape. Changing it would pair boxes with the
                // wrong anchors.
                for (std::size_t k = 0; k < anchorHeight.size(); ++k) {
                    Anchor anchor;
                    // Centres are fractions of the input: column 3 of 8 with offset 0.5 lies at
                    // 0.4375.
                    anchor.xCenter = (x + options.anchorOffsetX) / columns;
                    anchor.yCenter = (y + options.anchorOffsetY) / rows;
                    // With a fixed size of 1.0, decoding scales offsets and sizes by the option's
                    // scales only.
                    anchor.w = options.fixedAnchorSize ? 1.0 : anchorWidth[k];
                    anchor.h = options.fixedAnchorSize ? 1.0 : anchorHeight[k];
                    anchors.push_back(anchor);
                }
            }
        }
        // Continues after the whole group, whose layers have all been handled.
        layer = lastSameStrideLayer;
    }
    return anchors;
}

std::vector<Detection> process(const OptionsFace &options, std::span<const double> rawScores,
                               std::span<const double> rawBoxes, const std::vector<Anchor> &anchors)
{
    // The shortest of the three bounds the loop, so no list is read past its end.
    const std::size_t count = std::min({static_cast<std::size_t>(options.numBoxes), rawScores.size(), anchors.size()});
    std::vector<double> scores(count);
    for (std::size_t i = 0; i < count; ++i) {
        double raw = rawScores[i];
        if (options.sigmoidScore) {
            // Bounds the exponent so that exp() cannot run to extremes; a threshold of 0 or less
            // turns clipping off.
            if (options.scoreClippingThresh > 0)
                raw = std::clamp(raw, -options.scoreClippingThresh, options.scoreClippingThresh);
            // The sigmoid maps a raw 0 to 0.5 and keeps results between 0 and 1.
            raw = 1.0 / (1.0 + std::exp(-raw));
        }
        scores[i] = raw;
    }
    return convertToDetections(rawBoxes, anchors, scores, options);
}

std::vector<Detection> convertToDetections(std::span<const double> rawBoxes, const std::vector<Anchor> &anchors,
                                           std::span<const double> scores, const OptionsFace &options)
{
    std::vector<Detection> detections;
    // Only boxes with all their numCoords values count, which keeps decodeBox within rawBoxes.
    // numCoords must not be zero.
    const std::size_t count = std::min({static_cast<std::size_t>(options.numBoxes), scores.size(), anchors.size(),
                                        rawBoxes.size() / static_cast<std::size_t>(options.numCoords)});
    for (std::size_t i = 0; i < count; ++i) {
        if (!(scores[i] >= options.minScoreThresh)) // also drops a not-a-number score (a broken output)
            continue;
        const std::vector<double> box = decodeBox(rawBoxes, static_cast<int>(i), anchors, options);
        Detection detection;
        detection.score = scores[i];
        // decodeBox returns top, left, bottom, right, then an x, y pair for each keypoint.
        detection.xMin = box[1];
        detection.yMin = box[0];
        detection.width = box[3] - box[1];
        detection.height = box[2] - box[0];
        for (int k = 0; k < options.numKeypoints; ++k)
            detection.landmarks.push_back({box[static_cast<std::size_t>(4 + 2 * k)], box[static_cast<std::size_t>(5 + 2 * k)]});
        detections.push_back(std::move(detection));
    }
    return detections;
}

// Decodes box i relative to anchor i. Nothing is bounds-checked here: the caller must keep i
// within both lists, and the coordinate offsets must fit within numCoords.
std::vector<double> decodeBox(std::span<const double> rawBoxes, int i, const std::vector<Anchor> &anchors,
                              const OptionsFace &options)
{
    // The keypoints below are written in pairs, so numValuesPerKeypoint must be at least 2.
    std::vector<double> box(static_cast<std::size_t>(4 + options.numKeypoints * options.numValuesPerKeypoint));
    const std::size_t offset = static_cast<std::size_t>(i) * static_cast<std::size_t>(options.numCoords)
                             + static_cast<std::size_t>(options.boxCoordOffset);
    const Anchor &anchor = anchors[static_cast<std::size_t>(i)];
    double xCenter, yCenter, w, h;
    // The reversed order has x before y and width before height; the keypoints follow the same
    // switch.
    if (options.reverseOutputOrder) {
        xCenter = rawBoxes[offset];
        yCenter = rawBoxes[offset + 1];
        w = rawBoxes[offset + 2];
        h = rawBoxes[offset + 3];
    } else {
        yCenter = rawBoxes[offset];
        xCenter = rawBoxes[offset + 1];
        h = rawBoxes[offset + 2];
        w = rawBoxes[offset + 3];
    }
    // The raw centre is an offset from the anchor's: raw 12.8 with scale 128, anchor width 1 and
    // centre 0.4375 gives 0.5375.
    xCenter = xCenter / options.xScale * anchor.w + anchor.xCenter;
    yCenter = yCenter / options.yScale * anchor.h + anchor.yCenter;
    // With the exponential, a raw size of 0 means the anchor's own size and no size is negative;
    // without it, 0 means an empty box.
    if (options.applyExponentialOnBoxSize) {
        h = std::exp(h / options.hScale) * anchor.h;
        w = std::exp(w / options.wScale) * anchor.w;
    } else {
        h = h / options.hScale * anchor.h;
        w = w / options.wScale * anchor.w;
    }
    const double ymin = yCenter - h / 2.0, xmin = xCenter - w / 2.0;
    const double ymax = yCenter + h / 2.0, xmax = xCenter + w / 2.0;
    // Flipping also swaps the edges, so the top stays the smaller value: 0.2 to 0.5 becomes 0.5 to
    // 0.8.
    box[0] = options.flipVertically ? 1.0 - ymax : ymin;
    box[1] = xmin;
    box[2] = options.flipVertically ? 1.0 - ymin : ymax;
    box[3] = xmax;
    for (int k = 0; k < options.numKeypoints; ++k) {
        const std::size_t keypoint = static_cast<std::size_t>(i) * static_cast<std::size_t>(options.numCoords)
                                   + static_cast<std::size_t>(options.keypointCoordOffset)
                                   + static_cast<std::size_t>(k * options.numValuesPerKeypoint);
        double kx, ky;
        if (options.reverseOutputOrder) {
            kx = rawBoxes[keypoint];
            ky = rawBoxes[keypoint + 1];
        } else {
            ky = rawBoxes[keypoint];
            kx = rawBoxes[keypoint + 1];
        }
        // Keypoints are offsets from the anchor too, not from the decoded box, and use the
        // centre's scales.
        box[static_cast<std::size_t>(4 + 2 * k)] = kx / options.xScale * anchor.w + anchor.xCenter;
        const double y = ky / options.yScale * anchor.h + anchor.yCenter;
        box[static_cast<std::size_t>(5 + 2 * k)] = options.flipVertically ? 1.0 - y : y;
    }
    return box;
}

// Sorts ascending by splitting around the first value: {3, 1, 3, 2} becomes {1, 2}, {3, 3} and
// nothing greater. Equal values are not sorted again, so repeats cannot recurse forever. Distinct
// values already in order recurse as deep as the list is long.
std::vector<double> _quickSort(const std::vector<double> &values)
{
    if (values.size() <= 1)
        return values;
    const double pivot = values.front();
    std::vector<double> less, equal, greater;
    for (double v : values) {
        if (v < pivot)
            less.push_back(v);
        else if (v > pivot)
            greater.push_back(v);
        else
            equal.push_back(v); // also a not-a-number value, which compares neither way
    }
    std::vector<double> sorted = _quickSort(less);
    sorted.insert(sorted.end(), equal.begin(), equal.end());
    const std::vector<double> tail = _quickSort(greater);
    sorted.insert(sorted.end(), tail.begin(), tail.end());
    return sorted;
}

std::vector<double> _sum(const std::vector<double> &a, const std::vector<double> &b)
{
    // Lists of unequal length are added up to the end of the shorter.
    std::vector<double> result(std::min(a.size(), b.size()));
    for (std::size_t i = 0; i < result.size(); ++i)
        result[i] = a[i] + b[i];
    return result;
}

std::vector<double> _minimum(double value, const std::vector<double> &values)
{
    std::vector<double> result(values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        result[i] = std::min(value, values[i]);
    return result;
}

std::vector<double> _maximum(double value, const std::vector<double> &values)
{
    std::vector<double> result(values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        result[i] = std::max(value, values[i]);
    return result;
}

std::vector<int> _itemIndex(const std::vector<double> &sortedValues, const std::vector<double> &values)
{
    // Each sorted value back to the first index that holds it: equal values share that index.
    std::vector<int> indexes;
    indexes.reserve(sortedValues.size());
    for (double value : sortedValues) {
        const auto it = std::find(values.begin(), values.end(), value);
        // A value that is not found, such as a not-a-number one that equals nothing, maps to index
        // 0.
        indexes.push_back(it == values.end() ? 0 : static_cast<int>(it - values.begin()));
    }
    return indexes;
}

// Greedy suppression: takes the box with the highest score, keeps it unchanged, drops those that
// overlap it by more than 0.3, and repeats with what is left. The kept boxes therefore come out
// best first.
std::vector<Detection> origNms(const std::vector<Detection> &detections, int width, int height)
{
    if (detections.empty())
        return {};
    std::vector<double> x1, x2, y1, y2, scores;
    for (const Detection &d : detections) {
        // Scaling to pixels leaves the overlap ratio as it was, but width and height must not be
        // zero, or the ratio becomes 0 / 0 and suppresses nothing.
        x1.push_back(d.xMin * width);
        x2.push_back((d.xMin + d.width) * width);
        y1.push_back(d.yMin * height);
        y2.push_back((d.yMin + d.height) * height);
        scores.push_back(d.score);
    }
    std::vector<double> area(detections.size());
    for (std::size_t k = 0; k < area.size(); ++k)
        area[k] = (x2[k] - x1[k]) * (y2[k] - y1[k]);

    // Ascending order puts the best box at the end, where it is cheap to remove.
    std::vector<int> idxs = _itemIndex(_quickSort(scores), scores);
    std::vector<Detection> kept;
    while (!idxs.empty()) {
        const std::size_t last = idxs.size() - 1;
        const auto i = static_cast<std::size_t>(idxs[last]);
        kept.push_back(detections[i]);
        std::vector<double> otherX1, otherY1, otherX2, otherY2;
        for (std::size_t pos = 0; pos < last; ++pos) {
            const auto j = static_cast<std::size_t>(idxs[pos]);
            otherX1.push_back(x1[j]);
            otherY1.push_back(y1[j]);
            otherX2.push_back(x2[j]);
            otherY2.push_back(y2[j]);
        }
        // The corners of the shared rectangle with each other box; entry pos belongs to idxs[pos].
        const std::vector<double> xx1 = _maximum(x1[i], otherX1), yy1 = _maximum(y1[i], otherY1);
        const std::vector<double> xx2 = _minimum(x2[i], otherX2), yy2 = _minimum(y2[i], otherY2);
        std::vector<int> suppressed;
        for (std::size_t pos = 0; pos < last; ++pos) {
            const auto j = static_cast<std::size_t>(idxs[pos]);
            // Each side is cut off at 0, since two negative gaps would multiply to a positive
            // area.
            const double inter = std::max(0.0, xx2[pos] - xx1[pos]) * std::max(0.0, yy2[pos] - yy1[pos]);
            // Two 100 x 100 boxes shifted by 50 share 5000 of 15000, so 0.33 is over the limit.
            const double overlap = inter / (area[i] + area[j] - inter);
            if (overlap > 0.3)
                suppressed.push_back(static_cast<int>(j));
        }
        idxs.pop_back();
        // Removed only now, because erasing during the loop above would shift idxs against xx1 and
        // the other lists.
        for (int j : suppressed) {
            const auto it = std::find(idxs.begin(), idxs.end(), j);
            if (it != idxs.end())
                idxs.erase(it);
        }
    }
    return kept;
}

double intersectionOverUnion(const Detection &a, const Detection &b)
{
    const double width = std::min(a.xMin + a.width, b.xMin + b.width) - std::max(a.xMin, b.xMin);
    const double height = std::min(a.yMin + a.height, b.yMin + b.height) - std::max(a.yMin, b.yMin);
    // Boxes that merely touch have no overlap, and the negated test also catches a not-a-number
    // extent.
    if (!(width > 0 && height > 0))
        return 0;
    const double intersection = width * height;
    const double unionArea = a.width * a.height + b.width * b.height - intersection;
    // Avoids dividing by a zero or negative union.
    return unionArea > 0 ? intersection / unionArea : 0;
}

namespace {

// The score-weighted mean of the cluster's boxes and landmarks, with the best box's score.
Detection blend(const std::vector<Detection> &detections, const std::vector<std::size_t> &cluster)
{
    // The cluster's first entry is its best box; starting from a copy keeps that box's score.
    Detection blended = detections[cluster.front()];
    double total = 0, xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    std::vector<Landmark> landmarks(blended.landmarks.size());
    for (std::size_t index : cluster) {
        const Detection &d = detections[index];
        total += d.score;
        xMin += d.xMin * d.score;
        yMin += d.yMin * d.score;
        // Averages the far edges rather than the widths. Left edges 0.2 and 0.5 with scores 0.8
        // and 0.4 blend to 0.36 / 1.2 = 0.3.
        xMax += (d.xMin + d.width) * d.score;
        yMax += (d.yMin + d.height) * d.score;
        for (std::size_t k = 0; k < landmarks.size() && k < d.landmarks.size(); ++k) {
            landmarks[k].x += d.landmarks[k].x * d.score;
            landmarks[k].y += d.landmarks[k].y * d.score;
        }
    }
    // Without a positive weight there is no mean to take, so the best box is returned unchanged.
    if (!(total > 0))
        return blended;
    blended.xMin = xMin / total;
    blended.yMin = yMin / total;
    blended.width = xMax / total - blended.xMin;
    blended.height = yMax / total - blended.yMin;
    for (Landmark &l : landmarks) {
        l.x /= total;
        l.y /= total;
    }
    blended.landmarks = std::move(landmarks);
    return blended;
}

} // namespace

// Groups each best remaining box with those overlapping it beyond the threshold and replaces the
// group by its blend, so near duplicates steady the result instead of being thrown away.
std::vector<Detection> weightedNms(const std::vector<Detection> &detections, double minSuppressionThreshold)
{
    std::vector<std::size_t> remaining(detections.size());
    std::iota(remaining.begin(), remaining.end(), std::size_t(0));
    // Best first, with equal scores in input order. Scores must not be not-a-number, which would
    // break the ordering; convertToDetections drops those.
    std::stable_sort(remaining.begin(), remaining.end(),
                     [&](std::size_t a, std::size_t b) { return detections[a].score > detections[b].score; });
    std::vector<Detection> kept;
    std::vector<std::size_t> cluster, rest;
    while (!remaining.empty()) {
        const std::size_t best = remaining.front();
        cluster.assign(1, best); // the best box always joins its own cluster, even without an area
        rest.clear();
        for (std::size_t pos = 1; pos < remaining.size(); ++pos) {
            const std::size_t other = remaining[pos];
            // Compared with the best box only: a box that overlaps another member but not the best
            // waits for a later round.
            if (intersectionOverUnion(detections[other], detections[best]) > minSuppressionThreshold)
                cluster.push_back(other);
            else
                rest.push_back(other);
        }
        kept.push_back(blend(detections, cluster));
        // rest keeps the descending order, so its front is the next best. Each round takes out at
        // least one box, which ends the loop.
        remaining.swap(rest);
    }
    return kept;
}

} // namespace ekyc_sdk::util_face
