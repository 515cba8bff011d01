/*
 * Turns a Graph into the bytes of a TensorFlow Lite model by building flatbuffer tables from the
 * inside out. write() lays out tensors and their buffers first, then the distinct operator codes,
 * then the operators, which refer to codes by index. Those pieces are wrapped in one subgraph and
 * one model. floatBytes and int32Bytes turn typed values into the raw bytes that Tensor::data
 * holds.
 */
#include "tflite_writer.h"

#include <algorithm>
#include <cstring>

namespace demo_models::tflite {

using namespace demo_models::fb;

// Copies the in-memory form of the floats, so the result has the host's byte order; three values
// give 12 bytes.
std::vector<std::uint8_t> floatBytes(const std::vector<float> &values)
{
    std::vector<std::uint8_t> bytes(values.size() * 4);
    std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytes;
}

std::vector<std::uint8_t> int32Bytes(const std::vector<std::int32_t> &values)
{
    std::vector<std::uint8_t> bytes(values.size() * 4);
    std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytes;
}

std::vector<std::uint8_t> write(const Graph &graph)
{
    // Buffer 0 is the empty buffer every activation tensor points at.
    std::vector<Object> buffers{table({})};
    std::vector<Object> tensors;
    for (const Tensor &t : graph.tensors) {
        std::uint32_t buffer = 0;
        if (!t.data.empty()) {
            // The index is taken before the push, so it names the slot about to be filled. The
            // first constant tensor gets 1, because slot 0 is already occupied.
            buffer = static_cast<std::uint32_t>(buffers.size());
            buffers.push_back(table({offset(0, vectorOfBytes(t.data))}));
        }
        // Tensor: shape 0, type 1, buffer 2, name 3.
        tensors.push_back(table({offset(0, vectorOfInt32(t.shape)), scalar<std::int8_t>(1, t.type),
                                 scalar<std::uint32_t>(2, buffer), offset(3, string(t.name))}));
    }
    std::vector<std::int32_t> codes;
    // Keeps each code once, in order of first use: Mul, Reshape, Mul gives {18, 22}, and the
    // operators later get indices 0, 1, 0.
    for (const Operator &op : graph.operators)
        if (std::find(codes.begin(), codes.end(), op.code) == codes.end())
            codes.push_back(op.code);
    std::vector<Object> operatorCodes;
    // The code is stored in both widths; the largest BuiltinOperator value is 22, so the int8 cast
    // loses nothing.
    for (std::int32_t code : codes) {
        // OperatorCode: deprecated_builtin_code 0 (int8), version 2, builtin_code 3 (int32).
        operatorCodes.push_back(table({scalar<std::int8_t>(0, static_cast<std::int8_t>(code)), scalar<std::int32_t>(2, 1),
                                       scalar<std::int32_t>(3, code)}));
    }
    std::vector<Object> operators;
    for (const Operator &op : graph.operators) {
        // The search cannot fail, since codes was collected from these same operators.
        const auto index = static_cast<std::uint32_t>(std::find(codes.begin(), codes.end(), op.code) - codes.begin());
        // Operator: opcode_index 0, inputs 1, outputs 2, builtin_options_type 3, builtin_options 4.
        std::vector<Field> fields{scalar<std::uint32_t>(0, index), offset(1, vectorOfInt32(op.inputs)),
                                  offset(2, vectorOfInt32(op.outputs))};
        // The union's type and its table are written together or both left out.
        if (op.optionsType != NoOptions) {
            fields.push_back(scalar<std::uint8_t>(3, op.optionsType));
            fields.push_back(offset(4, table(op.options)));
        }
        operators.push_back(table(std::move(fields)));
    }
    // SubGraph: tensors 0, inputs 1, outputs 2, operators 3, name 4.
    Object subgraph = table({offset(0, vectorOfTables(tensors)), offset(1, vectorOfInt32(graph.inputs)),
                             offset(2, vectorOfInt32(graph.outputs)), offset(3, vectorOfTables(operators)),
                             offset(4, string("main"))});
    // Model: version 0, operator_codes 1, subgraphs 2, description 3, buffers 4.
    Object model = table({scalar<std::uint32_t>(0, 3), offset(1, vectorOfTables(operatorCodes)),
                          offset(2, vectorOfTables({subgraph})), offset(3, string(graph.description)),
                          offset(4, vectorOfTables(buffers))});
    return finish(model, "TFL3");
}

} // namespace demo_models::tflite
