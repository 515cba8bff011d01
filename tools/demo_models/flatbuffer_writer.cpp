/*
 * Serialises a tree of Object closures into one growing byte buffer. The builder functions only
 * capture their content; bytes appear when finish runs the root's closure, which runs those of its
 * children in turn. A parent first writes zero placeholders, then lets a child append itself and
 * patches the placeholder with the distance to the position the child returned.
 */
#include "flatbuffer_writer.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace demo_models::fb {

void Writer::align(std::size_t alignment)
{
    while (m_bytes.size() % alignment != 0)
        m_bytes.push_back(0);
}

// Counts a prefix that is not written yet: at size 10 with prefix 4 and alignment 8, two zeros go
// in, so the data after the prefix starts at 16.
void Writer::padSoThatNextIsAligned(std::size_t prefix, std::size_t alignment)
{
    while ((m_bytes.size() + prefix) % alignment != 0)
        m_bytes.push_back(0);
}

std::size_t Writer::append(const void *data, std::size_t size)
{
    const std::size_t at = m_bytes.size();
    const auto *bytes = static_cast<const std::uint8_t *>(data);
    m_bytes.insert(m_bytes.end(), bytes, bytes + size);
    return at;
}

// Overwrites four bytes that must already exist, low byte first. Callers keep an index rather than
// a pointer because appending may reallocate the buffer.
void Writer::patch32(std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        m_bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

namespace {

void put16(Writer &w, std::uint16_t v) { w.append(&v, 2); }
void put32(Writer &w, std::uint32_t v) { w.append(&v, 4); }

// An offset at `at` pointing forward to `target`.
void link(Writer &w, std::size_t at, std::size_t target)
{
    if (target <= at)
        throw std::logic_error("flatbuffer offsets must point forward");
    w.patch32(at, static_cast<std::uint32_t>(target - at));
}

} // namespace

Field offset(int id, Object object)
{
    Field field;
    field.id = id;
    field.object = std::make_shared<Object>(std::move(object));
    return field;
}

Object table(std::vector<Field> fields)
{
    return Object{[fields = std::move(fields)](Writer &w) {
        // Lay the inline part out: the soffset to the vtable, then the fields, largest first so
        // that each one is naturally aligned inside a table that starts 8-aligned.
        std::vector<const Field *> order;
        for (const Field &f : fields)
            order.push_back(&f);
        auto fieldSize = [](const Field *f) { return f->object ? std::size_t(4) : f->scalar.size(); };
        std::stable_sort(order.begin(), order.end(), [&](const Field *a, const Field *b) { return fieldSize(a) > fieldSize(b); });
        std::vector<std::pair<const Field *, std::size_t>> placed; // field, offset inside the table
        // Starts after the 4-byte soffset. An int8 and an int32 field give the int32 offset 4 and
        // the int8 offset 8, so tableSize is 9.
        std::size_t cursor = 4;
        for (const Field *f : order) {
            const std::size_t size = fieldSize(f);
            while (cursor % size != 0)
                ++cursor;
            placed.emplace_back(f, cursor);
            cursor += size;
        }
        const std::size_t tableSize = cursor;
        int maxId = -1;
        for (const Field &f : fields)
            maxId = std::max(maxId, f.id);
        // Slots are indexed by field id, and 0 marks an absent field: ids 0 and 2 give three slots
        // with the middle one 0.
        std::vector<std::uint16_t> vtable(static_cast<std::size_t>(maxId + 1), 0);
        for (const auto &[f, at] : placed)
            vtable[static_cast<std::size_t>(f->id)] = static_cast<std::uint16_t>(at);

        // vtable (2-aligned), placed so that the table after it starts 8-aligned.
        const std::size_t vtableBytes = 4 + 2 * vtable.size();
        // The padding must come before the vtable because the table follows it directly: at size
        // 10 with an 8-byte vtable, six zeros put the vtable at 16 and the table at 24.
        w.padSoThatNextIsAligned(vtableBytes, 8);
        const std::size_t vtableAt = w.size();
        put16(w, static_cast<std::uint16_t>(vtableBytes));
        put16(w, static_cast<std::uint16_t>(tableSize));
        for (std::uint16_t v : vtable)
            put16(w, v);
        const std::size_t tableAt = w.size();
        put32(w, static_cast<std::uint32_t>(static_cast<std::int32_t>(tableAt - vtableAt))); // table − soffset = vtable
        std::vector<std::uint8_t> body(tableSize - 4, 0);
        for (const auto &[f, at] : placed)
            if (!f->object)
                std::memcpy(body.data() + at - 4, f->scalar.data(), f->scalar.size());
        w.append(body.data(), body.size());
        // Children go after the complete inline part, so link sees a target beyond the slot it
        // patches.
        for (const auto &[f, at] : placed)
            if (f->object)
                link(w, tableAt + at, f->object->write(w));
        return tableAt;
    }};
}

Object vectorOfTables(std::vector<Object> tables)
{
    return Object{[tables = std::move(tables)](Writer &w) {
        w.align(4);
        const std::size_t at = w.size();
        put32(w, static_cast<std::uint32_t>(tables.size()));
        // The slots are reserved as one block first, since the tables vary in size and land behind
        // them.
        const std::size_t offsets = w.size();
        for (std::size_t i = 0; i < tables.size(); ++i)
            put32(w, 0);
        for (std::size_t i = 0; i < tables.size(); ++i)
            link(w, offsets + 4 * i, tables[i].write(w));
        return at;
    }};
}

Object vectorOfInt32(const std::vector<std::int32_t> &values)
{
    return Object{[values](Writer &w) {
        w.align(4);
        const std::size_t at = w.size();
        put32(w, static_cast<std::uint32_t>(values.size()));
        for (std::int32_t v : values)
            put32(w, static_cast<std::uint32_t>(v));
        return at;
    }};
}

Object vectorOfBytes(const std::vector<std::uint8_t> &bytes, std::size_t dataAlignment)
{
    return Object{[bytes, dataAlignment](Writer &w) {
        w.align(4);
        // With alignment 16 at size 20, eight zeros put the length at 28 and the data at 32.
        w.padSoThatNextIsAligned(4, dataAlignment); // the data, after its length, is aligned for floats
        const std::size_t at = w.size();
        put32(w, static_cast<std::uint32_t>(bytes.size()));
        if (!bytes.empty())
            w.append(bytes.data(), bytes.size());
        return at;
    }};
}

Object string(const std::string &text)
{
    return Object{[text](Writer &w) {
        w.align(4);
        const std::size_t at = w.size();
        // The length leaves out the terminating zero: "abc" stores 3 but takes 8 bytes.
        put32(w, static_cast<std::uint32_t>(text.size()));
        w.append(text.data(), text.size());
        const std::uint8_t zero = 0;
        w.append(&zero, 1);
        return at;
    }};
}

std::vector<std::uint8_t> finish(const Object &root, const char identifier[4])
{
    Writer w;
    // Bytes 0 to 3 hold the root offset, known only once the root is written; the identifier fills
    // bytes 4 to 7.
    put32(w, 0);
    w.append(identifier, 4);
    link(w, 0, root.write(w));
    w.align(16);
    return w.take();
}

} // namespace demo_models::fb
