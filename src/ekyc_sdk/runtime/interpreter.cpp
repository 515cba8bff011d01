/*
 * Loads a TensorFlow Lite model from bytes, prepares an interpreter for it and runs it on raw byte
 * buffers. The two factories end in one building sequence: model, options, optional delegate,
 * interpreter, tensor allocation, with a throw at the first step that fails. After that, run
 * copies the input in, invokes the model and copies the outputs out; callers can also do these
 * steps themselves through the buffer spans. Tensor memory and the collected error texts are
 * shared by successive calls on one object, so overlapping runs would overwrite each other's data.
 */
#include "interpreter.h"

#include <QFile>
#include <QStringList>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include <tensorflow/lite/c/c_api.h>

// The library carries the XNNPACK delegate but not its header. Its options struct has grown
// between releases, so it is passed by pointer inside a larger zero-filled block with only
// num_threads (the first field) set; zero for the other fields means "defaults".
extern "C" {
TfLiteDelegate *TfLiteXNNPackDelegateCreate(const void *options);
void TfLiteXNNPackDelegateDelete(TfLiteDelegate *delegate);
}

namespace ekyc_sdk {

namespace {

// 4 + 252 = 256 bytes, aligned to 8 so that pointers or 64-bit fields in the library's struct can
// be read from it.
struct alignas(8) XnnpackOptionsBlock {
    std::int32_t numThreads = 0;
    unsigned char rest[252] = {};
};

// The runtime reports its errors through a callback; collect them for the exception text.
void collectError(void *userData, const char *format, va_list args)
{
    // A message longer than 511 characters is cut; vsnprintf still terminates it.
    char line[512];
    std::vsnprintf(line, sizeof line, format, args);
    static_cast<QStringList *>(userData)->append(QString::fromUtf8(line));
}

// A null tensor gives a default TensorInfo, and a scalar (0 dimensions) an empty shape.
TensorInfo describe(const TfLiteTensor *tensor)
{
    TensorInfo info;
    if (!tensor)
        return info;
    const int dims = TfLiteTensorNumDims(tensor);
    for (int i = 0; i < dims; ++i)
        info.shape.push_back(TfLiteTensorDim(tensor, i));
    info.type = TfLiteTensorType(tensor);
    info.byteSize = TfLiteTensorByteSize(tensor);
    return info;
}

} // namespace

std::unique_ptr<Interpreter> Interpreter::fromFile(const QString &path, const InterpreterOptions &options)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw InterpreterError(QStringLiteral("cannot open model file %1: %2").arg(path, file.errorString()).toStdString());
    return fromBuffer(file.readAll(), options);
}

std::unique_ptr<Interpreter> Interpreter::fromBuffer(QByteArray model, const InterpreterOptions &options)
{
    // Owned from the start, so that a throw below lets the destructor release whatever has been
    // created so far.
    std::unique_ptr<Interpreter> self(new Interpreter);
    self->m_modelBytes = std::move(model);
    // The model refers to these bytes without copying them, so the object keeps its own unshared
    // buffer for as long as the model lives.
    self->m_modelBytes.detach();
    self->m_model = TfLiteModelCreate(self->m_modelBytes.constData(), static_cast<size_t>(self->m_modelBytes.size()));
    if (!self->m_model)
        throw InterpreterError("the file is not a TensorFlow Lite model");

    self->m_options = TfLiteInterpreterOptionsCreate();
    TfLiteInterpreterOptionsSetNumThreads(self->m_options, options.numThreads);
    TfLiteInterpreterOptionsSetErrorReporter(self->m_options, collectError, &self->m_errors);
    if (options.useXnnpack) {
        XnnpackOptionsBlock block;
        block.numThreads = options.numThreads;
        self->m_delegate = TfLiteXNNPackDelegateCreate(&block);
        // Without a delegate the interpreter runs on the library's built-in kernels.
        if (self->m_delegate)
            TfLiteInterpreterOptionsAddDelegate(self->m_options, self->m_delegate);
    }
    self->m_interpreter = TfLiteInterpreterCreate(self->m_model, self->m_options);
    if (!self->m_interpreter)
        throw InterpreterError(("cannot create the interpreter: " + self->m_errors.join(QStringLiteral("; "))).toStdString());
    // Tensor data may be accessed only once this has succeeded.
    if (TfLiteInterpreterAllocateTensors(self->m_interpreter) != kTfLiteOk)
        throw InterpreterError(("cannot allocate tensors: " + self->m_errors.join(QStringLiteral("; "))).toStdString());
    return self;
}

Interpreter::~Interpreter()
{
    // The interpreter goes first because it still uses the delegate and the model. Any of the four
    // may be null when fromBuffer threw midway.
    if (m_interpreter)
        TfLiteInterpreterDelete(m_interpreter);
    if (m_delegate)
        TfLiteXNNPackDelegateDelete(m_delegate);
    if (m_options)
        TfLiteInterpreterOptionsDelete(m_options);
    if (m_model)
        TfLiteModelDelete(m_model);
}

// The address must come from address() of an object that is still alive; nothing is checked here
// and ownership does not move.
Interpreter *Interpreter::fromAddress(std::uint64_t address)
{
    return reinterpret_cast<Interpreter *>(static_cast<std::uintptr_t>(address));
}

std::uint64_t Interpreter::address() const
{
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(this));
}

int Interpreter::inputCount() const { return TfLiteInterpreterGetInputTensorCount(m_interpreter); }
int Interpreter::outputCount() const { return TfLiteInterpreterGetOutputTensorCount(m_interpreter); }

TensorInfo Interpreter::inputTensor(int index) const
{
    if (index < 0 || index >= inputCount())
        throw InterpreterError("no input tensor " + std::to_string(index));
    return describe(TfLiteInterpreterGetInputTensor(m_interpreter, index));
}

TensorInfo Interpreter::outputTensor(int index) const
{
    if (index < 0 || index >= outputCount())
        throw InterpreterError("no output tensor " + std::to_string(index));
    return describe(TfLiteInterpreterGetOutputTensor(m_interpreter, index));
}

std::span<std::byte> Interpreter::inputBuffer(int index)
{
    if (index < 0 || index >= inputCount())
        throw InterpreterError("no input tensor " + std::to_string(index));
    TfLiteTensor *tensor = TfLiteInterpreterGetInputTensor(m_interpreter, index);
    // A view of the interpreter's own memory, not a copy: what is written here is what the next
    // invoke reads.
    return {static_cast<std::byte *>(TfLiteTensorData(tensor)), TfLiteTensorByteSize(tensor)};
}

std::span<const std::byte> Interpreter::outputBuffer(int index) const
{
    if (index < 0 || index >= outputCount())
        throw InterpreterError("no output tensor " + std::to_string(index));
    const TfLiteTensor *tensor = TfLiteInterpreterGetOutputTensor(m_interpreter, index);
    // The next invoke overwrites these bytes, so copy them to keep a result.
    return {static_cast<const std::byte *>(TfLiteTensorData(tensor)), TfLiteTensorByteSize(tensor)};
}

void Interpreter::invoke()
{
    // Drops messages from earlier calls, so that the exception text covers this run alone.
    m_errors.clear();
    if (TfLiteInterpreterInvoke(m_interpreter) != kTfLiteOk)
        throw InterpreterError(("the interpreter failed to run the model: " + m_errors.join(QStringLiteral("; "))).toStdString());
}

// Feeds input 0 only. outputs may hold fewer spans than the model has outputs; one too many makes
// outputBuffer throw.
void Interpreter::run(std::span<const std::byte> input, std::span<const std::span<std::byte>> outputs)
{
    std::span<std::byte> in = inputBuffer(0);
    if (input.size() != in.size())
        throw InterpreterError("input has " + std::to_string(input.size()) + " bytes, the model takes "
                               + std::to_string(in.size()));
    std::memcpy(in.data(), input.data(), in.size());
    invoke();
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        std::span<const std::byte> out = outputBuffer(static_cast<int>(i));
        // Checked after the model has run, so on a mismatch at output 1, output 0 has already been
        // copied.
        if (outputs[i].size() != out.size())
            throw InterpreterError("output buffer " + std::to_string(i) + " has the wrong size");
        std::memcpy(outputs[i].data(), out.data(), out.size());
    }
}

// {1, 64, 64, 3} becomes "[1, 64, 64, 3]", an empty shape "[]".
QString tensorShapeText(const std::vector<int> &shape)
{
    QStringList parts;
    for (int d : shape)
        parts << QString::number(d);
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

} // namespace ekyc_sdk
