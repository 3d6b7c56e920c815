/*
 * Collects output in memory, with integers and floats alike passing through one loop that emits
 * the low byte first, whatever the host's byte order. Take moves the buffer out, so it belongs
 * after the last write.
 */
#pragma once
// Appends the format's little-endian primitives and length-prefixed strings to a byte buffer.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine::nrbf::detail {

class ByteWriter {
public:
    void U8(std::uint8_t value) { _bytes.push_back(static_cast<std::byte>(value)); }
    void I32(std::int32_t value) { Little(static_cast<std::uint32_t>(value), 4); }
    void I64(std::int64_t value) { Little(static_cast<std::uint64_t>(value), 8); }
    void F32(float value) { Little(std::bit_cast<std::uint32_t>(value), 4); }
    void F64(double value) { Little(std::bit_cast<std::uint64_t>(value), 8); }
    // The caller guarantees UTF-8 and a length below 2^31.
    void String(std::string_view text) {
        auto length = static_cast<std::uint32_t>(text.size());
        // Seven bits go out per round, lowest first, with the high bit set while more follow: 300
        // becomes AC 02. Testing at the end lets an empty string still write its single 00 length
        // byte.
        do {
            const auto low = static_cast<std::uint8_t>(length & 0x7f);
            length >>= 7;
            U8(length ? low | 0x80 : low);
        } while (length);
        for (char c : text) _bytes.push_back(static_cast<std::byte>(c));
    }

    std::vector<std::byte> Take() { return std::move(_bytes); }

private:
    void Little(std::uint64_t value, int count) {
        for (int i = 0; i < count; ++i, value >>= 8)
            _bytes.push_back(static_cast<std::byte>(value & 0xff));
    }

    std::vector<std::byte> _bytes;
};

} // namespace engine::nrbf::detail
