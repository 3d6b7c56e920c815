#pragma once
// A bounds-checked little-endian cursor over save data. Every read that would pass the end
// throws FormatException naming what was being read and where, so callers never check lengths.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine::nrbf::detail {

class ByteReader {
public:
    explicit ByteReader(std::span<const std::byte> data) : _data(data) {}

    std::size_t Offset() const { return _offset; }
    std::size_t Remaining() const { return _data.size() - _offset; }
    bool AtEnd() const { return _offset == _data.size(); }

    // `what` names the field for the error message ("the object id of a BinaryArray").
    std::uint8_t U8(std::string_view what);
    std::int32_t I32(std::string_view what);
    std::int64_t I64(std::string_view what);
    float F32(std::string_view what);
    double F64(std::string_view what);
    // A length-prefixed UTF-8 string; invalid sequences become U+FFFD, as the formatter reads them.
    std::string String(std::string_view what);
    // `count` raw bytes, viewed in place.
    std::span<const std::byte> Bytes(std::size_t count, std::string_view what);

    // Fails unless `count` items of `itemSize` bytes each fit in what is left, so a length read
    // from the data never sizes an allocation the data cannot back.
    void RequireItems(std::int64_t count, std::size_t itemSize, std::string_view what) const;

    [[noreturn]] void Fail(std::string_view problem) const { FailAt(_offset, problem); }
    [[noreturn]] static void FailAt(std::size_t offset, std::string_view problem);

private:
    const std::byte* Take(std::size_t count, std::string_view what);

    std::span<const std::byte> _data;
    std::size_t _offset = 0;
};

} // namespace engine::nrbf::detail
