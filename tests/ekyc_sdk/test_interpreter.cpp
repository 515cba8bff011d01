/*
 * Exercises the model runner with a real face detection model: tensor shapes, a full inference,
 * refused input and the numeric handle. Three tests resolve the model's path through ModelAssets,
 * load it with Interpreter::fromFile and then query or run it. The models directory is static
 * state shared by the whole process, so the test that changes it must set it again before it ends.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "runtime/interpreter.h"
#include "runtime/model_assets.h"

using namespace ekyc_sdk;

class TestInterpreter : public QObject {
    Q_OBJECT
private slots:
    void readsTheFaceModelsContract();
    void runsOneInputIntoNumberedOutputs();
    void refusesWhatIsNotAModel();
    void handsOutItsHandle();
    void modelsDirectorySettingWins();
};

void TestInterpreter::readsTheFaceModelsContract()
{
    const auto interpreter = Interpreter::fromFile(ModelAssets::path(QStringLiteral("models/face_detection_back.tflite")));
    QCOMPARE(interpreter->inputCount(), 1);
    QCOMPARE(interpreter->outputCount(), 2);
    QCOMPARE(interpreter->inputTensor(0).shape, (std::vector<int>{1, 128, 128, 3}));
    QCOMPARE(interpreter->inputTensor(0).type, kTfLiteFloat32);
    QCOMPARE(interpreter->outputTensor(0).shape, (std::vector<int>{1, 896, 16}));
    QCOMPARE(interpreter->outputTensor(1).shape, (std::vector<int>{1, 896, 1}));
    QCOMPARE(tensorShapeText(interpreter->inputTensor(0).shape), QStringLiteral("[1, 128, 128, 3]"));
    // Outputs are numbered 0 and 1, so 2 is the first index past the end and must throw.
    QVERIFY_THROWS_EXCEPTION(InterpreterError, interpreter->outputTensor(2));
}

void TestInterpreter::runsOneInputIntoNumberedOutputs()
{
    const auto interpreter = Interpreter::fromFile(ModelAssets::path(QStringLiteral("models/face_detection_back.tflite")));
    // The outputs start at 1e9 so that a run which writes nothing fails the s < 0 check below.
    std::vector<float> input(128 * 128 * 3, 0.0f), boxes(896 * 16, 1e9f), scores(896, 1e9f);
    // Position in this array is the output index: boxes for tensor 0, scores for tensor 1. The
    // spans only view the vectors, which must not be resized while in use.
    const std::span<std::byte> outputs[] = {std::as_writable_bytes(std::span(boxes)), std::as_writable_bytes(std::span(scores))};
    interpreter->run(std::as_bytes(std::span(input)), outputs);
    // A flat grey picture: every score is a finite logit, far below a face's.
    for (float s : scores)
        QVERIFY(std::isfinite(s) && s < 0.0f);
    // The same run twice gives the same answer.
    std::vector<float> again(896, 0.0f);
    // `again` starts at zero, which cannot pass for the negative scores of the first run.
    const std::span<std::byte> second[] = {std::as_writable_bytes(std::span(boxes)), std::as_writable_bytes(std::span(again))};
    interpreter->run(std::as_bytes(std::span(input)), second);
    QCOMPARE(again, scores);
    // A wrong input size is refused before anything runs.
    std::vector<float> tooShort(10, 0.0f);
    QVERIFY_THROWS_EXCEPTION(InterpreterError, interpreter->run(std::as_bytes(std::span(tooShort)), outputs));
}

void TestInterpreter::refusesWhatIsNotAModel()
{
    QVERIFY_THROWS_EXCEPTION(InterpreterError, Interpreter::fromFile(QStringLiteral("no/such/model.tflite")));
    QVERIFY_THROWS_EXCEPTION(InterpreterError, Interpreter::fromBuffer(QByteArray("not a flatbuffer at all")));
    QVERIFY_THROWS_EXCEPTION(InterpreterError, Interpreter::fromBuffer(QByteArray()));
}

void TestInterpreter::handsOutItsHandle()
{
    const auto interpreter = Interpreter::fromFile(ModelAssets::path(QStringLiteral("models/face_detection_back.tflite")));
    const std::uint64_t handle = interpreter->address();
    QVERIFY(handle != 0);
    // The handle leads back to the same object, not to a copy.
    QCOMPARE(Interpreter::fromAddress(handle), interpreter.get());
    QCOMPARE(Interpreter::fromAddress(0), nullptr);
}

void TestInterpreter::modelsDirectorySettingWins()
{
    QTemporaryDir dir;
    ModelAssets::setModelsDirectory(dir.path());
    // The leading "models/" is replaced by the directory. No x.tflite was created, so path() does
    // not need the file to exist.
    QCOMPARE(ModelAssets::path(QStringLiteral("models/x.tflite")), dir.path() + QStringLiteral("/x.tflite"));
    // Without this, later lookups would still point into the temporary directory, which is deleted
    // with `dir`.
    ModelAssets::setModelsDirectory(QString());
    QVERIFY(ModelAssets::path(QStringLiteral("models/face_detection_back.tflite")).endsWith(QStringLiteral("face_detection_back.tflite")));
}

QTEST_GUILESS_MAIN(TestInterpreter)
#include "test_interpreter.moc"
