#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

#include <tensorflow/lite/c/c_api_types.h>

struct TfLiteInterpreter;
struct TfLiteModel;
struct TfLiteInterpreterOptions;
struct TfLiteDelegate;

namespace ekyc_sdk {

// A failure of the runtime: a model that does not load, a run that does not complete.
class InterpreterError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TensorInfo {
    std::vector<int> shape;
    TfLiteType type = kTfLiteNoType;
    std::size_t byteSize = 0;
};

struct InterpreterOptions {
    int numThreads = 1;     // the phone shares its cores with the camera and the UI
    bool useXnnpack = true; // ~8x faster than the built-in kernels for the face detector
};

// One TensorFlow Lite interpreter over a model held in memory, with the XNNPACK delegate.
// Not thread-safe: one thread uses it at a time. A worker thread reaches it through address()
// and fromAddress(), the way a request message carries it; the owner keeps it alive meanwhile.
class Interpreter {
public:
    // Loads a model file (also ":/…" resources). Throws InterpreterError with the runtime's reason.
    static std::unique_ptr<Interpreter> fromFile(const QString &path, const InterpreterOptions &options = {});
    static std::unique_ptr<Interpreter> fromBuffer(QByteArray model, const InterpreterOptions &options = {});

    // The interpreter behind a handle made by address(); 0 gives nullptr.
    static Interpreter *fromAddress(std::uint64_t address);
    std::uint64_t address() const;

    ~Interpreter();
    Interpreter(const Interpreter &) = delete;
    Interpreter &operator=(const Interpreter &) = delete;

    int inputCount() const;
    int outputCount() const;
    TensorInfo inputTensor(int index) const;
    TensorInfo outputTensor(int index) const;

    // Copies input into input tensor 0, invokes, and copies output tensor i into outputs[i] for
    // each given buffer (each must have the tensor's byte size). Throws InterpreterError.
    void run(std::span<const std::byte> input, std::span<const std::span<std::byte>> outputs);

    // Zero-copy access for callers that fill the input in place.
    std::span<std::byte> inputBuffer(int index = 0);
    std::span<const std::byte> outputBuffer(int index) const;
    void invoke();

private:
    Interpreter() = default;
    QByteArray m_modelBytes; // must outlive m_model
    QStringList m_errors;    // the runtime's messages, written by the thread running it
    TfLiteModel *m_model = nullptr;
    TfLiteInterpreterOptions *m_options = nullptr;
    TfLiteDelegate *m_delegate = nullptr;
    TfLiteInterpreter *m_interpreter = nullptr;
};

QString tensorShapeText(const std::vector<int> &shape); // "[1, 128, 128, 3]"

} // namespace ekyc_sdk
