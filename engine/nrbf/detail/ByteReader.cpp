/*
 * Decodes numbers and strings from a byte span by moving one offset forward. Each read goes
 * through Take, which compares the count with what is left before it moves the offset, so a failed
 * Take leaves the cursor in place and the error gives the position where that piece began.
 * Integers are put together byte by byte, which makes the result independent of the host's byte
 * order and alignment.
 */
#include "engine/nrbf/detail/ByteReader.h"

#include "engine/core/Exception.h"
#include "engine/core/Text.h"
#include "engine/nrbf/detail/Utf8.h"

#include <fmt/format.h>

#include <bit>

namespace engine::nrbf::detail {

void ByteReader::FailAt(std::size_t offset, std::string_view problem) {
    throw FormatException(fmt::format("Invalid save data at offset {}: {}", offset, problem));
}

const std::byte* ByteReader::Take(std::size_t count, std::string_view what) {
    if (count > Remaining())
        Fail(fmt::format("the data ends inside {} ({} bytes needed, {} left)", what, count,
                         Remaining()));
    const std::byte* start = _data.data() + _offset;
    _offset += count;
    return start;
}

std::uint8_t ByteReader::U8(std::string_view what) {
    return std::to_integer<std::uint8_t>(*Take(1, what));
}

std::span<const std::byte> ByteReader::Bytes(std::size_t count, std::string_view what) {
    return {Take(count, what), count};
}

std::int32_t ByteReader::I32(std::string_view what) {
    const std::byte* p = Take(4, what);
    std::uint32_t value = 0;
    // Starts at the highest byte and shifts down to the lowest: the bytes 01 02 00 00 give 0x0201,
    // or 513.
    for (int i = 3; i >= 0; --i) value = (value << 8) | std::to_integer<std::uint32_t>(p[i]);
    return static_cast<std::int32_t>(value);
}

std::int64_t ByteReader::I64(std::string_view what) {
    const std::byte* p = Take(8, what);
    std::uint64_t value = 0;
    for (int i = 7; i >= 0; --i) value = (value << 8) | std::to_integer<std::uint64_t>(p[i]);
    return static_cast<std::int64_t>(value);
}

float ByteReader::F32(std::string_view what) { return std::bit_cast<float>(I32(what)); }
double ByteReader::F64(std::string_view what) { return std::bit_cast<double>(I64(what)); }

std::string ByteReader::String(std::string_view what) {
    const std::size_t start = _offset;
    std::uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
        const std::uint8_t byte = U8(what);
        // Four bytes have supplied 28 bits by now, so the fifth may add three. The test also
        // rejects a set continuation bit, which ends the loop before a shift of 35.
        if (shift == 28 && byte > 0x07)
            FailAt(start, fmt::format("the length of {} does not fit in 31 bits", what));
        length |= static_cast<std::uint32_t>(byte & 0x7f) << shift;
        if ((byte & 0x80) == 0) break;
    }
    const std::byte* bytes = Take(length, what);
    std::string text(reinterpret_cast<const char*>(bytes), length);
    if (!IsValidUtf8(text)) text = Utf16ToUtf8(Utf8ToUtf16(text));
    return text;
}

void ByteReader::RequireItems(std::int64_t count, std::size_t itemSize,
                              std::string_view what) const {
    if (count < 0) Fail(fmt::format("{} has a negative length ({})", what, count));
    // Dividing what is left avoids the overflow that count * itemSize could cause; itemSize must
    // not be zero. With 10 bytes left and items of 4, the limit is 2.
    if (static_cast<std::uint64_t>(count) > Remaining() / itemSize)
        Fail(fmt::format("{} claims {} items of {} bytes, but only {} bytes are left", what, count,
                         itemSize, Remaining()));
}

} // namespace engine::nrbf::detail
