#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A small FlatBuffers writer, enough for the model files this tool writes. It lays a buffer out
// front to back: the root offset and the file identifier, then each table as its vtable, its
// inline fields and, after them, the objects its offset fields point at. Every offset therefore
// points forward, as the format requires, and every scalar sits on its natural alignment.
namespace demo_models::fb {

class Writer;

// A value that lives outside its parent table: a table, a vector or a string.
struct Object {
    std::function<std::size_t(Writer &)> write; // writes the object, returns where offsets must point
};

// One field of a table: a scalar stored inline, or an offset to an Object.
struct Field {
    int id = 0;
    std::vector<std::uint8_t> scalar; // little-endian bytes; empty for an offset field
    std::shared_ptr<Object> object;   // set for an offset field
};

template <typename T>
Field scalar(int id, T value)
{
    Field field;
    field.id = id;
    field.scalar.resize(sizeof(T));
    for (std::size_t i = 0; i < sizeof(T); ++i)
        field.scalar[i] = static_cast<std::uint8_t>((static_cast<std::uint64_t>(value) >> (8 * i)) & 0xFF);
    return field;
}
Field offset(int id, Object object);

Object table(std::vector<Field> fields);
Object vectorOfTables(std::vector<Object> tables);
Object vectorOfInt32(const std::vector<std::int32_t> &values);
Object vectorOfBytes(const std::vector<std::uint8_t> &bytes, std::size_t dataAlignment = 16);
Object string(const std::string &text);

class Writer {
public:
    std::size_t size() const { return m_bytes.size(); }
    void align(std::size_t alignment);
    void padSoThatNextIsAligned(std::size_t prefix, std::size_t alignment); // after `prefix` bytes, aligned
    std::size_t append(const void *data, std::size_t size);
    void patch32(std::size_t at, std::uint32_t value);
    std::vector<std::uint8_t> take() { return std::move(m_bytes); }

private:
    std::vector<std::uint8_t> m_bytes;
};

// The whole buffer: root table with a 4-character file identifier.
std::vector<std::uint8_t> finish(const Object &root, const char identifier[4]);

} // namespace demo_models::fb
