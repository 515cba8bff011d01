/*
 * Pins down the arithmetic that turns raw face model output into detections: the anchor grid,
 * score filtering, box decoding, two ways of suppressing overlaps and a rule that removes one
 * particular box. Anchors from getAnchors feed process and decodeBox, which read 16 box values and
 * one score per anchor. The suppression tests skip that stage and build their detections by hand.
 * Many inputs are binary fractions or sit right at a threshold, so changing them can quietly
 * weaken a test.
 */
#include <QtTest>
#include <cmath>

#include "ai_service/detector.h"
#include "utils/util_face.h"

using namespace ekyc_sdk;

namespace {

// Takes the corner and size, not the centre. Landmarks are left alone; withLandmark adds them
// where a test needs them.
Detection box(double score, double x, double y, double w, double h)
{
    Detection d;
    d.score = score;
    d.xMin = x;
    d.yMin = y;
    d.width = w;
    d.height = h;
    return d;
}

} // namespace

// Qt Test pairs a slot with the one of the same name ending in _data and runs it once for each row
// made there.
class TestUtilFace : public QObject {
    Q_OBJECT
private slots:
    void anchorsOfTheLayout_data();
    void anchorsOfTheLayout();
    void anchorsNeedOneStridePerLayer();
    void scoreThresholdAfterSigmoid_data();
    void scoreThresholdAfterSigmoid();
    void boxDecodingUsesTheModelsInputSize();
    void nmsKeepsOverlapUpToPointThree_data();
    void nmsKeepsOverlapUpToPointThree();
    void nmsWithEqualScoresKeepsOnlyTheEarlier();
    void nmsOrdersByScoreAndHandlesEmpty();
    void quickSortAndItemIndex();
    void weightedNmsBlendsAClusterByScore();
    void weightedNmsKeepsSeparateFacesAndOrdersByScore();
    void weightedNmsSurvivesABoxWithoutArea();
    void spuriousBoxRule_data();
    void spuriousBoxRule();
};

void TestUtilFace::anchorsOfTheLayout_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    // The first grid has 16 × 16 cells with 2 anchors each, 512 in all. A cell is 1/16 wide, so
    // the first centre is 0.5/16 = 0.03125 and the last is 15.5/16 = 0.96875.
    QTest::newRow("first") << 0 << 0.03125 << 0.03125;
    QTest::newRow("second shape of the first cell") << 1 << 0.03125 << 0.03125;
    QTest::newRow("last of the stride-16 grid") << 511 << 0.96875 << 0.96875;
    // The second grid has 8 × 8 cells with 6 anchors each, 384 more, which makes 896. Its first
    // centre is 0.5/8 = 0.0625.
    QTest::newRow("first of the stride-32 grid") << 512 << 0.0625 << 0.0625;
    QTest::newRow("sixth shape of the first stride-32 cell") << 517 << 0.0625 << 0.0625;
    // Six anchors after 512 the x-centre moves to 1.5/8 = 0.1875 while y stays, so cells run along
    // a row first.
    QTest::newRow("next stride-32 cell") << 518 << 0.1875 << 0.0625;
    QTest::newRow("last") << 895 << 0.9375 << 0.9375;
}

void TestUtilFace::anchorsOfTheLayout()
{
    QFETCH(int, index);
    QFETCH(double, x);
    QFETCH(double, y);
    const std::vector<Anchor> anchors = util_face::getAnchors(Detector::anchors());
    // A failed QCOMPARE returns from the test, so the indexing below is not reached with a list of
    // the wrong length.
    QCOMPARE(anchors.size(), std::size_t(896));
    const Anchor &a = anchors[static_cast<std::size_t>(index)];
    QCOMPARE(a.xCenter, x);
    QCOMPARE(a.yCenter, y);
    QCOMPARE(a.w, 1.0);
    QCOMPARE(a.h, 1.0);
}

void TestUtilFace::anchorsNeedOneStridePerLayer()
{
    AnchorOption options = Detector::anchors();
    // A stride count that does not match the layers gives an empty list, not an exception, so a
    // caller has to check for it.
    options.strides = {16, 32, 32};
    QVERIFY(util_face::getAnchors(options).empty());
}

void TestUtilFace::scoreThresholdAfterSigmoid_data()
{
    QTest::addColumn<double>("raw");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<double>("score");
    QTest::newRow("2.0 is kept") << 2.0 << true << 0.8808;
    // sigmoid(1.0) is about 0.731, under the 0.8 limit. In rows that are dropped the score column
    // is not looked at.
    QTest::newRow("1.0 is dropped") << 1.0 << false << 0.0;
    // 1 / (1 + e^-ln 4) = 1 / (1 + 1/4) = 0.8, so the limit itself counts as kept.
    QTest::newRow("logit of exactly 0.8 is kept") << std::log(4.0) << true << 0.8;
    QTest::newRow("-250 clamps to -100") << -250.0 << false << 0.0;
    QTest::newRow("+250 clamps to +100") << 250.0 << true << 1.0;
    // A NaN score must be dropped, although a test written as "drop if below the limit" would let
    // it through, since comparisons with NaN are false.
    QTest::newRow("not a number") << std::nan("") << false << 0.0;
}

void TestUtilFace::scoreThresholdAfterSigmoid()
{
    QFETCH(double, raw);
    QFETCH(bool, kept);
    QFETCH(double, score);
    const std::vector<Anchor> anchors = util_face::getAnchors(Detector::anchors());
    // Every other anchor gets a score far below the limit, so only anchor 300 can produce a
    // detection.
    std::vector<double> scores(896, -250.0), boxes(896 * 16, 0.0);
    scores[300] = raw;
    const Detections found = util_face::process(Detector::options(), scores, boxes, anchors);
    QCOMPARE(found.size(), kept ? std::size_t(1) : std::size_t(0));
    if (kept)
        QVERIFY(std::abs(found[0].score - score) < 1e-4);
}

void TestUtilFace::boxDecodingUsesTheModelsInputSize()
{
    const std::vector<Anchor> anchors = util_face::getAnchors(Detector::anchors());
    std::vector<double> boxes(896 * 16, 0.0);
    // Anchor 512 sits at (0.0625, 0.0625). A 128-input model reports pixels of 128.
    const std::size_t o = 512 * 16;
    boxes[o] = 16;      // x-centre moves by 16/128 = 0.125
    boxes[o + 1] = 32;  // y-centre by 0.25
    boxes[o + 2] = 64;  // width 0.5
    boxes[o + 3] = 32;  // height 0.25
    boxes[o + 4] = -8;  // landmark 0 x
    boxes[o + 5] = 8;   // landmark 0 y
    OptionsFace options = Detector::options();
    // All four scales must match the model's input size, because raw offsets and sizes are divided
    // by them.
    options.xScale = options.yScale = options.wScale = options.hScale = 128;
    const std::vector<double> box = util_face::decodeBox(boxes, 512, anchors, options);
    // The result is ordered y before x, unlike the raw values. The y-centre is 0.0625 + 0.25 =
    // 0.3125, and half the height is 0.125.
    QCOMPARE(box[0], 0.3125 - 0.125); // ymin
    QCOMPARE(box[1], 0.1875 - 0.25);  // xmin
    QCOMPARE(box[2], 0.3125 + 0.125); // ymax
    QCOMPARE(box[3], 0.1875 + 0.25);  // xmax
    // Landmarks are offsets from the anchor's centre too: 0.0625 - 8/128 = 0, and for y 0.0625 +
    // 8/128 = 0.125.
    QCOMPARE(box[4], 0.0);
    QCOMPARE(box[5], 0.125);
    // The static options divide by 256, for a 256-input model.
    QCOMPARE(util_face::decodeBox(boxes, 512, anchors, Detector::options())[1], 0.125 - 0.125);

    std::vector<double> scores(896, -100.0);
    // sigmoid(5.0) is about 0.993, so anchor 512 alone passes the filter.
    scores[512] = 5.0;
    const Detections found = util_face::process(options, scores, boxes, anchors);
    QCOMPARE(found.size(), std::size_t(1));
    // A box that reaches past the picture's edge keeps its negative corner; nothing clamps it to
    // 0.
    QCOMPARE(found[0].xMin, -0.0625);
    QCOMPARE(found[0].yMin, 0.1875);
    QCOMPARE(found[0].width, 0.5);
    QCOMPARE(found[0].height, 0.25);
    // The 16 values are 4 for the box and 6 landmarks of 2 each. Landmark 1 has raw zeros, so it
    // lands on the anchor's centre.
    QCOMPARE(found[0].landmarks.size(), std::size_t(6));
    QCOMPARE(found[0].landmarks[1].x, 0.0625);
}

void TestUtilFace::nmsKeepsOverlapUpToPointThree_data()
{
    QTest::addColumn<double>("shift");
    QTest::addColumn<int>("kept");
    // Two 100 × 100 boxes on a 1000 × 1000 image, the second shifted right by s pixels:
    // IoU = (100 − s) / (100 + s). s = 700/13 gives 0.3 exactly; s = 69/1.31 − 100 gives 0.31.
    QTest::newRow("IoU 0.3 keeps both") << 700.0 / 13.0 << 2;
    // The shift is about 52.67 pixels: 47.33 / 152.67 = 0.31, just over the limit.
    QTest::newRow("IoU 0.31 keeps one") << (200.0 / 1.31 - 100.0) << 1;
    QTest::newRow("apart") << 150.0 << 2;
}

void TestUtilFace::nmsKeepsOverlapUpToPointThree()
{
    QFETCH(double, shift);
    QFETCH(int, kept);
    // Positions chosen on the binary grid of the image's pixels so the IoU is computed exactly:
    // the boxes are built in pixels and divided by the width.
    const Detections input = {box(0.9, 0.1, 0.1, 0.1, 0.1), box(0.95, 0.1 + shift / 1000.0, 0.1, 0.1, 0.1)};
    const Detections result = util_face::origNms(input, 1000, 1000);
    QCOMPARE(int(result.size()), kept);
    // The stronger box is second in the input, so this also checks that it wins whatever its
    // position.
    QCOMPARE(result[0].score, 0.95);
}

void TestUtilFace::nmsWithEqualScoresKeepsOnlyTheEarlier()
{
    // Far apart, equal scores: both map to index 0, so the second box is never kept.
    const Detections input = {box(0.9, 0.0, 0.0, 0.1, 0.1), box(0.9, 0.8, 0.8, 0.1, 0.1)};
    const Detections result = util_face::origNms(input, 100, 100);
    QCOMPARE(result.size(), std::size_t(1));
    QCOMPARE(result[0].xMin, 0.0);
}

void TestUtilFace::nmsOrdersByScoreAndHandlesEmpty()
{
    QVERIFY(util_face::origNms({}, 100, 100).empty());
    // The 0.85 box overlaps the 0.99 one: 0.09² / (0.02 - 0.09²) is about 0.68, so it is dropped.
    // The other two touch nothing and stay.
    const Detections input = {box(0.81, 0.0, 0.0, 0.1, 0.1), box(0.99, 0.5, 0.5, 0.1, 0.1), box(0.9, 0.2, 0.2, 0.1, 0.1),
                              box(0.85, 0.51, 0.51, 0.1, 0.1)};
    const Detections result = util_face::origNms(input, 100, 100);
    QCOMPARE(result.size(), std::size_t(3));
    QCOMPARE(result[0].score, 0.99);
    QCOMPARE(result[1].score, 0.9);
    QCOMPARE(result[2].score, 0.81);
}

void TestUtilFace::quickSortAndItemIndex()
{
    const std::vector<double> values{0.5, 0.9, 0.1, 0.9, 0.3};
    const std::vector<double> sorted = util_face::_quickSort(values);
    QCOMPARE(sorted, (std::vector<double>{0.1, 0.3, 0.5, 0.9, 0.9}));
    // Each sorted value maps to the first position where it occurs, so both 0.9 entries give 1 and
    // index 3 never appears. This is why equal scores lose a box in origNms.
    QCOMPARE(util_face::_itemIndex(sorted, values), (std::vector<int>{2, 4, 0, 1, 1}));
    // The single number is compared with each element in turn, giving a list of the same length.
    QCOMPARE(util_face::_maximum(0.4, {0.1, 0.7}), (std::vector<double>{0.4, 0.7}));
    QCOMPARE(util_face::_minimum(0.4, {0.1, 0.7}), (std::vector<double>{0.1, 0.4}));
    QCOMPARE(util_face::_sum({1, 2}, {3, 4}), (std::vector<double>{4, 6}));
}

void TestUtilFace::spuriousBoxRule_data()
{
    QTest::addColumn<double>("xMin");
    QTest::addColumn<int>("left");
    QTest::newRow("0.894 rounds to 89: removed") << 0.894 << 1;
    QTest::newRow("0.896 rounds to 90: stays") << 0.896 << 2;
}

void TestUtilFace::spuriousBoxRule()
{
    QFETCH(double, xMin);
    QFETCH(int, left);
    // The second box differs between rows only in xMin, so the rounding of that one value decides:
    // 89.4 goes to 89, 89.6 to 90.
    Detections result = {box(0.99, 0.3, 0.3, 0.3, 0.3), box(0.9, xMin, 0.018, 0.093, 0.086)};
    removeSpuriousBox(result);
    QCOMPARE(int(result.size()), left);
    QCOMPARE(result[0].score, 0.99);
    // Two marked boxes: only the last one goes.
    Detections twice = {box(0.99, 0.894, 0.018, 0.093, 0.086), box(0.9, 0.894, 0.018, 0.093, 0.086)};
    removeSpuriousBox(twice);
    QCOMPARE(twice.size(), std::size_t(1));
    QCOMPARE(twice[0].score, 0.99);
}

namespace {

// All six landmarks get the same point, so a blended result can be checked at whichever index.
Detection withLandmark(Detection d, double x, double y)
{
    d.landmarks.assign(6, Landmark{x, y});
    return d;
}

} // namespace

void TestUtilFace::weightedNmsBlendsAClusterByScore()
{
    // Two boxes at IoU 0.6 (0.2 wide, shifted by 0.05) blend with weights 0.9 and 0.6.
    const Detection best = withLandmark(box(0.9, 0.10, 0.10, 0.2, 0.2), 0.2, 0.2);
    const Detection other = withLandmark(box(0.6, 0.15, 0.10, 0.2, 0.2), 0.3, 0.1);
    // The weaker box comes first, so the best one has to be found by score, not by position.
    const Detections result = util_face::weightedNms({other, best});
    QCOMPARE(result.size(), std::size_t(1));
    const Detection &d = result[0];
    QCOMPARE(d.score, 0.9); // the best box's score, not a mean
    // (0.09 + 0.09) / 1.5 = 0.12; the right edge likewise gives (0.27 + 0.21) / 1.5 = 0.32. The
    // tolerance absorbs rounding, as these decimals have no exact binary form.
    QVERIFY(std::abs(d.xMin - (0.9 * 0.10 + 0.6 * 0.15) / 1.5) < 1e-12);
    QVERIFY(std::abs(d.xMin + d.width - (0.9 * 0.30 + 0.6 * 0.35) / 1.5) < 1e-12);
    QVERIFY(std::abs(d.yMin - 0.10) < 1e-12 && std::abs(d.height - 0.2) < 1e-12);
    QCOMPARE(d.landmarks.size(), std::size_t(6));
    QVERIFY(std::abs(d.landmarks[5].x - (0.9 * 0.2 + 0.6 * 0.3) / 1.5) < 1e-12);
    QVERIFY(std::abs(d.landmarks[5].y - (0.9 * 0.2 + 0.6 * 0.1) / 1.5) < 1e-12);
}

void TestUtilFace::weightedNmsKeepsSeparateFacesAndOrdersByScore()
{
    QVERIFY(util_face::weightedNms({}).empty());
    // IoU of exactly 0.3 does not join a cluster (as in origNms, only above 0.3 does); a box
    // far away is a face of its own.
    // [0, 6.5] and [3.5, 10]: intersection 3, union 10.
    const double shift = 3.5;
    // The edges 3.5 and 6.5 are exact in binary, so the overlap is exactly 3 of 10 and the test
    // really sits on the limit.
    const Detections result = util_face::weightedNms({withLandmark(box(0.85, 0, 0, 6.5, 1), 0, 0),
                                                      withLandmark(box(0.95, shift, 0, 6.5, 1), 1, 1),
                                                      withLandmark(box(0.90, 50, 50, 1, 1), 5, 5)});
    QCOMPARE(result.size(), std::size_t(3));
    QCOMPARE(result[0].score, 0.95);
    QCOMPARE(result[0].xMin, shift); // not blended with its neighbour
    QCOMPARE(result[1].score, 0.90);
    QCOMPARE(result[2].score, 0.85);
}

void TestUtilFace::weightedNmsSurvivesABoxWithoutArea()
{
    // A best box without area overlaps nothing, not even itself: it must still leave the list.
    const Detections result = util_face::weightedNms({withLandmark(box(0.99, 0.5, 0.5, 0, 0), 0.5, 0.5),
                                                      withLandmark(box(0.9, 0.1, 0.1, 0.2, 0.2), 0.2, 0.2)});
    // If only boxes overlapping the best one were taken out, the empty box would be picked again
    // and again and the loop would not end.
    QCOMPARE(result.size(), std::size_t(2));
    QCOMPARE(result[0].score, 0.99);
    QCOMPARE(result[1].xMin, 0.1);
}

// Runs without a GUI application. The .moc include has to follow because the Q_OBJECT class is
// defined in a .cpp file.
QTEST_GUILESS_MAIN(TestUtilFace)
#include "test_util_face.moc"
