#pragma once
#include <QByteArray>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace fuzz {

// Reads a fuzz input front to back: small numbers first, bytes last. Reading past the end gives
// zeros, so every input means something.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t *data, std::size_t size) : m_data(data), m_size(size) {}

    std::size_t remaining() const { return m_size - m_at; }

    template <typename T> T integral()
    {
        T value{};
        const std::size_t n = std::min(sizeof(T), remaining());
        std::memcpy(&value, m_data + m_at, n);
        m_at += n;
        return value;
    }
    bool flag() { return integral<std::uint8_t>() & 1; }
    // lo..hi inclusive
    int inRange(int lo, int hi)
    {
        const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(hi) - lo + 1);
        return lo + static_cast<int>(integral<std::uint16_t>() % span);
    }
    // Mostly a small number in lo..hi; now and then any 32-bit value (negative, huge).
    int smallOrAny(int lo, int hi)
    {
        return integral<std::uint8_t>() < 240 ? inRange(lo, hi) : integral<std::int32_t>();
    }
    QByteArray bytes(std::size_t count)
    {
        const std::size_t n = std::min(count, remaining());
        QByteArray out(reinterpret_cast<const char *>(m_data + m_at), static_cast<qsizetype>(n));
        m_at += n;
        return out;
    }
    QByteArray rest() { return bytes(remaining()); }

private:
    const std::uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

} // namespace fuzz
