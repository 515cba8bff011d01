#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "flatbuffer_writer.h"

// Writes TensorFlow Lite model files (schema version 3) from a small graph description: only
// the tables and fields this tool needs, from the format's published schema.
namespace demo_models::tflite {

// Tensor element types and builtin operators, by their numbers in the schema.
enum TensorType : std::int8_t { Float32 = 0, Int32 = 2 };
enum BuiltinOperator : std::int32_t {
    AveragePool2D = 1, Concatenation = 2, FullyConnected = 9, Mul = 18, Reshape = 22
};
// The BuiltinOptions union's member numbers.
enum BuiltinOptionsType : std::uint8_t {
    NoOptions = 0, Pool2DOptions = 5, FullyConnectedOptions = 8, ConcatenationOptions = 10, ReshapeOptions = 17,
    MulOptions = 21
};

struct Tensor {
    std::string name;
    std::vector<std::int32_t> shape;
    TensorType type = Float32;
    std::vector<std::uint8_t> data; // constant contents; empty for activations
};

struct Operator {
    BuiltinOperator code;
    std::vector<std::int32_t> inputs, outputs;
    BuiltinOptionsType optionsType = NoOptions;
    std::vector<fb::Field> options; // fields of the options table
};

struct Graph {
    std::string description;
    std::vector<Tensor> tensors;
    std::vector<Operator> operators;
    std::vector<std::int32_t> inputs, outputs;
};

std::vector<std::uint8_t> write(const Graph &graph);

std::vector<std::uint8_t> floatBytes(const std::vector<float> &values);
std::vector<std::uint8_t> int32Bytes(const std::vector<std::int32_t> &values);

} // namespace demo_models::tflite
