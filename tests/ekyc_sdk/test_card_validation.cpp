/*
 * Tests card validation from a picture, file or camera frame to the callback, with two kinds of
 * model: one written with constant scores, which fixes the outcome whatever the picture shows, and
 * the demo classifier run on demo pictures. A recording callback keeps the answers, and the tests
 * check their number as well as their content, since a failure must make none. Background and file
 * validation return tasks, which are run to their end with QCoro::waitFor through coroutines that
 * turn an exception into a value. Model directory and platform are process-wide settings, so they
 * are reset after each test.
 */
#include <QCoro/QCoroTask>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include "card_validation.h"
#include "frame_builders.h"
#include "model_fixtures.h"
#include "runtime/model_assets.h"
#include "utils/sdk_platform.h"

using namespace ekyc_sdk;

namespace {

// Keeps the answers in the order they arrive. The validator gets a plain pointer to it, so the
// tests declare it before the validator, which is then destroyed first.
struct RecordingCallBack : CardValidationCallBack {
    struct Call {
        std::optional<RgbaImage> image;
        std::optional<CardValidationClass> cardClass;
        bool isValid;
    };
    std::vector<Call> calls;
    void takePicture(std::optional<RgbaImage> image, std::optional<CardValidationClass> cardClass, bool isValid) override
    {
        calls.push_back({std::move(image), cardClass, isValid});
    }
};

// A 390 × 844 screen with a guide window 358 wide and 228 high, centred across: 16 + 358 + 16 =
// 390. Only the validation step differs between the tests.
SdkConfigPtr cardConfig(ValidationStep step)
{
    auto config = std::make_shared<SdkConfig>();
    config->screenSize = QSizeF(390, 844);
    config->maskView = {16, 210, 358, 228};
    config->validationStep = step;
    return config;
}

// One score for each class index from 0 to 25: 0.9 at the given indexes, 0.1 elsewhere. Several
// indexes make a tie. The indexes are not checked and must stay below 26.
std::vector<float> scoresWithMaximumAt(std::initializer_list<int> indexes)
{
    std::vector<float> scores(26, 0.1f);
    for (int i : indexes)
        scores[static_cast<std::size_t>(i)] = 0.9f;
    return scores;
}

// The error a task ends with, "" when it completes (QCoro 0.8's waitFor does not carry
// exceptions, so they are caught inside a coroutine of our own).
QCoro::Task<QString> errorOf(QCoro::Task<void> &&task)
{
    // The task is held by reference, so it has to live until this coroutine ends: the callers wait
    // within the same expression or keep the task in a local variable.
    try {
        co_await std::move(task);
    } catch (const CardValidationError &error) {
        co_return QString::fromUtf8(error.what());
    }
    co_return QString();
}

// A plain grey picture in the proportions of the guide window: 543 / 346 and 358 / 228 are both
// about 1.57. Its content does not matter to the constant model.
RgbaImage window543x346()
{
    RgbaImage image = ImageUtils::createImage(543, 346);
    image.fill(Qt::gray);
    return image;
}

} // namespace

// Lets the enums travel through the test tables as QVariant values; the macro has to stand outside
// any namespace, hence the qualified names.
Q_DECLARE_METATYPE(ekyc_sdk::ValidationStep)
Q_DECLARE_METATYPE(ekyc_sdk::CardValidationClass)

class TestCardValidation : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void outcomeAndStepCheck_data();
    void outcomeAndStepCheck();
    void noImageCallsBackWithNothing();
    void withoutAModelNoCallbackIsMade();
    void messagesOfTheOutcomes_data();
    void messagesOfTheOutcomes();
    void demoCardsThroughCameraFrames_data();
    void demoCardsThroughCameraFrames();
    void androidFramesAreTurnedBySensorOrientation();
    void stillPictureFilesAreDecodedAndCropped();
    void unreadableFilesFailWithoutCallback();
    void otherFrameFormatsFailWithoutCallback();
    void backgroundValidationFailsLikeTheSynchronousOne();
    void backgroundValidationBlocksTheSynchronousOneAndEndsWithItsValidator();
};

// Qt Test runs this after each test function and each data row, also when a check has failed, so a
// model directory or platform set by one case does not reach the next.
void TestCardValidation::cleanup()
{
    ModelAssets::setModelsDirectory(QString());
    SdkPlatformInfo::setCurrent(SdkPlatform::other);
}

// Each row fixes the winning class by its index and states what the step check makes of it. A
// passport passes at both steps; any other valid class passes only at the step of its own side.
void TestCardValidation::outcomeAndStepCheck_data()
{
    QTest::addColumn<std::vector<float>>("scores");
    QTest::addColumn<ValidationStep>("step");
    QTest::addColumn<CardValidationClass>("expected");
    QTest::addColumn<bool>("isValid");
    using C = CardValidationClass;
    const auto front = ValidationStep::CARDFRONT, back = ValidationStep::CARDBACK;
    QTest::newRow("passport at the front step") << scoresWithMaximumAt({25}) << front << C::valid_PASSPORT << true;
    QTest::newRow("passport at the back step") << scoresWithMaximumAt({25}) << back << C::valid_PASSPORT << true;
    // Index 2 is a valid back, as the next row shows; at the front step its class is replaced by
    // invalid_SIDE, so the callback does not see which side was recognised.
    QTest::newRow("a back at the front step is the wrong side") << scoresWithMaximumAt({2}) << front << C::invalid_SIDE << false;
    QTest::newRow("a back at the back step") << scoresWithMaximumAt({2}) << back << C::valid_back_CCCD << true;
    QTest::newRow("a chip front at the back step") << scoresWithMaximumAt({17}) << back << C::invalid_SIDE << false;
    // Index 7 is invalid already, so the step check leaves it alone: even at the back step the
    // more precise reason is kept instead of invalid_SIDE.
    QTest::newRow("cut edge stays at the front step") << scoresWithMaximumAt({7}) << front << C::invalid_cut_edge_CCCD_front << false;
    QTest::newRow("cut edge stays at the back step") << scoresWithMaximumAt({7}) << back << C::invalid_cut_edge_CCCD_front << false;
    // Indexes 3 and 17 both score 0.9 and are both valid fronts, so isValid would be true either
    // way; only the class shows that 3 won.
    QTest::newRow("ties keep the lower index") << scoresWithMaximumAt({3, 17}) << front << C::valid_front_CMND << true;
    QTest::newRow("background") << scoresWithMaximumAt({0}) << front << C::invalid_background << false;
}

// Runs the step check without depending on recognition: the model written here answers with the
// row's scores for any picture.
void TestCardValidation::outcomeAndStepCheck()
{
    QFETCH(std::vector<float>, scores);
    QFETCH(ValidationStep, step);
    QFETCH(CardValidationClass, expected);
    QFETCH(bool, isValid);
    QTemporaryDir models;
    QVERIFY(test::writeConstantModel(models.path(), test::modelFileName(CardLiveness::modelAsset), scores));
    // Set before the validator is made, so that it finds the constant model; the temporary
    // directory is declared earlier and outlives the validator.
    ModelAssets::setModelsDirectory(models.path());
    RecordingCallBack callback;
    CardValidation validation(cardConfig(step), &callback);
    validation.detectImage(window543x346());
    QCOMPARE(callback.calls.size(), std::size_t(1));
    QCOMPARE(callback.calls[0].cardClass, std::optional(expected));
    QCOMPARE(callback.calls[0].isValid, isValid);
    // The picture handed on is the window scaled to cover 640 × 480.
    QVERIFY(callback.calls[0].image.has_value());
    // Covering takes the larger of 640 / 543 ≈ 1.18 and 480 / 346 ≈ 1.39, so the height fits
    // exactly and the width becomes 543 × 480 / 346 ≈ 753.
    QCOMPARE(callback.calls[0].image->size(), QSize(753, 480));
}

// A missing picture is an answer of its own, not an error: the callback comes with no image, no
// class and isValid false, even though there is no model to run.
void TestCardValidation::noImageCallsBackWithNothing()
{
    QTemporaryDir noModels;
    ModelAssets::setModelsDirectory(noModels.path());
    // Announced before the validator exists, and also a check: Qt Test fails the test if the
    // message never comes.
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^Error while creating interpreter: ")));
    RecordingCallBack callback;
    CardValidation validation(cardConfig(ValidationStep::CARDFRONT), &callback);
    validation.detectImage(std::nullopt);
    QCOMPARE(callback.calls.size(), std::size_t(1));
    QVERIFY(!callback.calls[0].image.has_value());
    QVERIFY(!callback.calls[0].cardClass.has_value());
    QCOMPARE(callback.calls[0].isValid, false);
}

// With a picture but no model the validation must throw; a callback with an invalid outcome would
// blame the card for a missing file.
void TestCardValidation::withoutAModelNoCallbackIsMade()
{
    QTemporaryDir noModels;
    ModelAssets::setModelsDirectory(noModels.path());
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^Error while creating interpreter: .*cardliveness")));
    RecordingCallBack callback;
    CardValidation validation(cardConfig(ValidationStep::CARDFRONT), &callback);
    // Registered only now because it belongs to the detectImage call below, not to the
    // construction above.
    QTest::ignoreMessage(QtInfoMsg, "Interpreter not initialized");
    QVERIFY_THROWS_EXCEPTION(CardValidationError, validation.detectImage(window543x346()));
    QVERIFY(callback.calls.empty());
}

// The rows use plain numbers, so they pin the numbering of the enum along with the texts. 0 and 24
// share one text.
void TestCardValidation::messagesOfTheOutcomes_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << QStringLiteral("Hãy đặt thẻ bên trong khung chụp");
    QTest::newRow("1") << 1 << QStringLiteral("Mặt trước CCCD hợp lệ");
    QTest::newRow("4") << 4 << QStringLiteral("Mặt sau CMND hợp lệ");
    QTest::newRow("5") << 5 << QStringLiteral("Tránh để thẻ bị chói sáng hoặc che khuất thông tin");
    QTest::newRow("17") << 17 << QStringLiteral("Mặt trước CCCD găn chíp hợp lệ");
    QTest::newRow("18") << 18 << QStringLiteral("Mặt sau CCCD găn chíp hợp lệ");
    QTest::newRow("24") << 24 << QStringLiteral("Hãy đặt thẻ bên trong khung chụp");
    QTest::newRow("25") << 25 << QStringLiteral("Hộ chiếu hợp lệ");
    QTest::newRow("26") << 26 << QStringLiteral("Hãy sử dụng đúng mặt thẻ");
}

void TestCardValidation::messagesOfTheOutcomes()
{
    QFETCH(int, index);
    QFETCH(QString, text);
    QCOMPARE(message(static_cast<CardValidationClass>(index)), text);
    // The model's scores end at index 25, so 26 must not be accepted as a class index, although a
    // message exists for that value.
    QCOMPARE(cardValidationClassAt(26), std::nullopt);
}

// Pictures of the same chip card with glare, a hand or a cut edge must each give their own reason,
// and the chip back appears at both steps to show the side check on a real recognition.
void TestCardValidation::demoCardsThroughCameraFrames_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<ValidationStep>("step");
    QTest::addColumn<CardValidationClass>("expected");
    QTest::addColumn<bool>("isValid");
    using C = CardValidationClass;
    const auto front = ValidationStep::CARDFRONT, back = ValidationStep::CARDBACK;
    QTest::newRow("chip front") << "card_front_chip.png" << front << C::valid_front_chip << true;
    QTest::newRow("chip back at the back step") << "card_back_chip.png" << back << C::valid_back_chip << true;
    QTest::newRow("chip back at the front step") << "card_back_chip.png" << front << C::invalid_SIDE << false;
    QTest::newRow("CCCD front") << "card_front_cccd.png" << front << C::valid_front_CCCD << true;
    QTest::newRow("CCCD back") << "card_back_cccd.png" << back << C::valid_back_CCCD << true;
    QTest::newRow("CMND front") << "card_front_cmnd.png" << front << C::valid_front_CMND << true;
    QTest::newRow("CMND back") << "card_back_cmnd.png" << back << C::valid_back_CMND << true;
    QTest::newRow("passport") << "card_passport.png" << back << C::valid_PASSPORT << true;
    QTest::newRow("glare") << "card_front_chip_glare.png" << front << C::invalid_spotlight_CHIP_front << false;
    QTest::newRow("hand") << "card_front_chip_hand.png" << front << C::invalid_hand_cover_CHIP_front << false;
    QTest::newRow("cut edge") << "card_front_chip_cut.png" << front << C::invalid_cut_edge_CHIP_front << false;
    QTest::newRow("no card") << "card_none.png" << front << C::invalid_background << false;
}

// The demo models and pictures through the whole path of a camera frame: YUV 4:2:0 (with
// interleaved chroma, as Android delivers it), conversion, window crop, classifier; on the
// calling thread and on the validator's worker alike.
void TestCardValidation::demoCardsThroughCameraFrames()
{
    QFETCH(QString, picture);
    QFETCH(ValidationStep, step);
    QFETCH(CardValidationClass, expected);
    QFETCH(bool, isValid);
    const QImage scene(test::demoPicture(picture));
    // Names the path on failure, since a wrong picture directory would otherwise show up only as a
    // wrong class.
    QVERIFY2(!scene.isNull(), qPrintable(test::demoPicture(picture)));
    RecordingCallBack callback;
    CardValidation validation(cardConfig(step), &callback);
    const CameraImage frame = test::yuvFrameFromImage(scene, true);
    validation.detect(frame);
    // waitFor runs the event loop until the task is done, so the worker's answer is recorded
    // before the count below. The synchronous call came first: calls[0] is its answer, calls[1]
    // the worker's.
    QCOMPARE(QCoro::waitFor(errorOf(validation.detectInBackground(frame))), QString());
    QCOMPARE(callback.calls.size(), std::size_t(2));
    for (const auto &call : callback.calls) {
        QCOMPARE(call.cardClass, std::optional(expected));
        QCOMPARE(call.isValid, isValid);
        QCOMPARE(call.image->size(), QSize(753, 480));
    }
    // Pixel for pixel: both ways must hand on the same picture, not merely reach the same class.
    QCOMPARE(*callback.calls[1].image, *callback.calls[0].image);
}

void TestCardValidation::androidFramesAreTurnedBySensorOrientation()
{
    // The sensor delivers the upright scene turned 90° counter-clockwise; the camera's sensor
    // orientation (90) turns it back, on Android only.
    const QImage scene(test::demoPicture(QStringLiteral("card_front_chip.png")));
    // QTransform turns clockwise for positive angles, so -90 gives the counter-clockwise sensor
    // picture.
    const QImage sensor = scene.transformed(QTransform().rotate(-90));
    RecordingCallBack callback;
    CardValidation validation(cardConfig(ValidationStep::CARDFRONT), &callback);
    CameraDescription back;
    back.lensDirection = CameraLensDirection::back;
    back.sensorOrientation = 90;
    validation.changeCamera(back);
    // changeCamera has to reach the validator's configuration, as the frames below carry no
    // orientation themselves.
    QCOMPARE(validation.sdkConfig()->cameraDescription.sensorOrientation, 90);
    // The platform changes while the validator lives, here and again below, so it has to be looked
    // up for each frame and not kept from construction.
    SdkPlatformInfo::setCurrent(SdkPlatform::android);
    validation.detect(test::yuvFrameFromImage(sensor));
    QCOMPARE(callback.calls.back().cardClass, std::optional(CardValidationClass::valid_front_chip));
    // Not turned elsewhere: the sideways window holds no card.
    SdkPlatformInfo::setCurrent(SdkPlatform::iOS);
    validation.detect(test::yuvFrameFromImage(sensor));
    QCOMPARE(callback.calls.back().cardClass, std::optional(CardValidationClass::invalid_background));
}

void TestCardValidation::stillPictureFilesAreDecodedAndCropped()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("still.jpg"));
    // The JPEG is written from a PNG demo picture. The compression is lossy, so the test compares
    // the class and not the pixels.
    QVERIFY(QImage(test::demoPicture(QStringLiteral("card_back_cmnd.png"))).save(path, "JPG", 95));
    RecordingCallBack callback;
    CardValidation validation(cardConfig(ValidationStep::CARDBACK), &callback);
    QCOMPARE(QCoro::waitFor(errorOf(validation.detectFromFile(path))), QString());
    QCOMPARE(callback.calls.size(), std::size_t(1));
    QCOMPARE(callback.calls[0].cardClass, std::optional(CardValidationClass::valid_back_CMND));
    QCOMPARE(callback.calls[0].isValid, true);
}

// Two failures that must end the task with an error and leave the callback alone: a file in
// another format and a file that does not exist.
void TestCardValidation::unreadableFilesFailWithoutCallback()
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("still.png"));
    // The picture itself is a good card that would pass as a JPEG, so only the file format can be
    // the reason for the failure.
    QVERIFY(QImage(test::demoPicture(QStringLiteral("card_front_chip.png"))).save(png, "PNG"));
    RecordingCallBack callback;
    CardValidation validation(cardConfig(ValidationStep::CARDFRONT), &callback);
    QVERIFY(QCoro::waitFor(errorOf(validation.detectFromFile(png))).startsWith(QStringLiteral("cannot read a JPEG")));
    // Only some error text is required here; its wording is left open.
    QVERIFY(!QCoro::waitFor(errorOf(validation.detectFromFile(dir.filePath(QStringLiteral("none.jpg"))))).isEmpty());
    QVERIFY(callback.calls.empty());
}

// An unsupported format and planes that are too short are told apart by exception type:
// CardValidationError for the first, ImageConversionError for the second.
void TestCardValidation::otherFrameFormatsFailWithoutCallback()
{
    RecordingCallBack callback;
    CardValidation validation(cardConfig(ValidationStep::CARDFRONT), &callback);
    // The plane sizes are right for 8 × 4: 32 luma bytes and 4 × 2 = 8 for each chroma plane. Only
    // the format label set next makes the frame unacceptable.
    CameraImage jpeg = test::i420Frame(8, 4, QByteArray(32, 1), QByteArray(8, 2), QByteArray(8, 3));
    jpeg.format = ImageFormatGroup::jpeg;
    QVERIFY_THROWS_EXCEPTION(CardValidationError, validation.detect(jpeg));
    // One luma byte short of 8 × 4 = 32, the smallest possible shortage.
    CameraImage truncated = test::i420Frame(8, 4, QByteArray(31, 1), QByteArray(8, 2), QByteArray(8, 3));
    QVERIFY_THROWS_EXCEPTION(ImageConversionError, validation.detect(truncated));
    QVERIFY(callback.calls.empty());
}

// Repeats the two bad frames of the synchronous test on the worker, where the exception has to
// cross from the worker's thread to whoever awaits the task.
void TestCardValidation::backgroundValidationFailsLikeTheSynchronousOne()
{
    RecordingCallBack callback;
    CardValidation validation(cardConfig(ValidationStep::CARDFRONT), &callback);
    CameraImage jpeg = test::i420Frame(8, 4, QByteArray(32, 1), QByteArray(8, 2), QByteArray(8, 3));
    jpeg.format = ImageFormatGroup::jpeg;
    QVERIFY(!QCoro::waitFor(errorOf(validation.detectInBackground(jpeg))).isEmpty());
    // the worker's own exception type reaches the caller
    auto conversionError = [](QCoro::Task<void> task) -> QCoro::Task<bool> {
        // Like errorOf, but it answers whether the exception was an ImageConversionError; a text
        // alone would not show that the type survived the change of thread.
        try {
            co_await std::move(task);
        } catch (const ImageConversionError &) {
            co_return true;
        }
        co_return false;
    };
    const CameraImage truncated = test::i420Frame(8, 4, QByteArray(31, 1), QByteArray(8, 2), QByteArray(8, 3));
    QVERIFY(QCoro::waitFor(conversionError(validation.detectInBackground(truncated))));
    QVERIFY(callback.calls.empty());
    // A failed run must release the validator too, or later frames would be refused as if a worker
    // were still running.
    QVERIFY(!validation.isBusy());
}

void TestCardValidation::backgroundValidationBlocksTheSynchronousOneAndEndsWithItsValidator()
{
    const CameraImage frame = test::yuvFrameFromImage(QImage(test::demoPicture(QStringLiteral("card_front_chip.png"))), true);
    RecordingCallBack callback;
    // Held by pointer so that the test can destroy the validator while its task is still alive in
    // a variable of its own.
    auto validation = std::make_unique<CardValidation>(cardConfig(ValidationStep::CARDFRONT), &callback);
    QCoro::Task<void> running = validation->detectInBackground(frame);
    // The task starts at the call, without being awaited: the validator must be busy at once. The
    // test does not return to the event loop before the reset below.
    QVERIFY(validation->isBusy());
    // the model is never run by two threads at once
    QVERIFY_THROWS_EXCEPTION(CardValidationError, validation->detect(frame));
    QVERIFY_THROWS_EXCEPTION(CardValidationError, validation->detectImage(window543x346()));
    // the screen closes while the worker analyses: the task ends, no callback is made
    validation.reset();
    // The task outlives its validator and must still finish, without an error; otherwise this wait
    // would hang or return a text.
    QCOMPARE(QCoro::waitFor(errorOf(std::move(running))), QString());
    QVERIFY(callback.calls.empty());
}

// Gives the tests a QCoreApplication, whose event loop the background tasks need, without
// requiring a display.
QTEST_GUILESS_MAIN(TestCardValidation)
#include "test_card_validation.moc"
