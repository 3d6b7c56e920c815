/*
 * Turns chained calls into the bytes of a binary record stream. The primitive writers all end in
 * U8, which appends to one shared vector, and the record methods put a record type byte in front
 * of the fields they write. Nothing is checked: ids, lengths and counts go out as given, so the
 * caller keeps them consistent or breaks them on purpose. Records that announce contents, such as
 * arrays and classes, expect the caller to append those next. Take ends the chain by moving the
 * bytes out.
 */
#pragma once
// Builds record streams by hand, for encodings the writer never produces and for damaged data.
// Methods append and return the builder, so a stream reads like its record listing.
#include "engine/nrbf/KnownTypes.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace engine::nrbf::test {

class RecordBuilder {
public:
    // Keeps only the low eight bits of the value, so 300 would be stored as 44.
    RecordBuilder& U8(int value) {
        _bytes.push_back(static_cast<std::byte>(value));
        return *this;
    }
    RecordBuilder& I32(std::int32_t value) {
        // Least significant byte first: 300 is 0x12C and becomes 2C 01 00 00. Shifting the
        // unsigned form gives negative numbers their two's complement bytes, so -1 is FF four
        // times.
        for (int i = 0; i < 4; ++i) U8((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xff);
        return *this;
    }
    RecordBuilder& F32(float value) {
        std::int32_t bits;
        // Copies the bits instead of converting the number, so 1.0f becomes 0x3F800000 and a NaN
        // or negative zero keeps its exact pattern.
        std::memcpy(&bits, &value, 4);
        return I32(bits);
    }
    // The prefix counts bytes, not characters. It is written in groups of seven bits, lowest
    // first, with the top bit set while more follow: length 200 gives C8 01.
    RecordBuilder& Str(std::string_view text) {
        auto length = static_cast<std::uint32_t>(text.size());
        // The body runs at least once, so empty text still gets its length byte, a zero.
        do {
            const int low = length & 0x7f;
            length >>= 7;
            U8(length ? low | 0x80 : low);
        } while (length);
        for (char c : text) U8(static_cast<unsigned char>(c));
        return *this;
    }

    RecordBuilder& Header(std::int32_t rootId = 1) {
        return U8(0).I32(rootId).I32(-1).I32(1).I32(0);
    }
    RecordBuilder& End() { return U8(11); }
    RecordBuilder& Library(std::int32_t id, std::string_view name) {
        return U8(12).I32(id).Str(name);
    }
    RecordBuilder& SavingLibrary(std::int32_t id) { return Library(id, kSavingLibrary); }
    RecordBuilder& MvvmLibrary(std::int32_t id) { return Library(id, kMvvmLibrary); }
    RecordBuilder& String(std::int32_t id, std::string_view value) {
        return U8(6).I32(id).Str(value);
    }
    RecordBuilder& Ref(std::int32_t id) { return U8(9).I32(id); }
    RecordBuilder& Null() { return U8(10); }
    // The count has a single byte here, so 255 is the longest run. Longer ones need Nulls with its
    // four-byte count.
    RecordBuilder& Nulls256(int count) { return U8(13).U8(count); }
    RecordBuilder& Nulls(std::int32_t count) { return U8(14).I32(count); }
    // The first 8 is the record type of a boxed primitive, the second the code for Int32.
    // BoxedSingle differs only in that second code.
    RecordBuilder& Boxed(std::int32_t value) { return U8(8).U8(8).I32(value); }
    RecordBuilder& BoxedSingle(float value) { return U8(8).U8(11).F32(value); }
    // Reuses the member layout declared by the class record whose id is metadataId, so that record
    // must come earlier in the stream. Only the member values follow.
    RecordBuilder& ClassWithId(std::int32_t id, std::int32_t metadataId) {
        return U8(1).I32(id).I32(metadataId);
    }

    // A BinaryArray (single, rank 1) of a class from library `library`.
    RecordBuilder& ClassArray(std::int32_t id, std::int32_t length, std::string_view type,
                              std::int32_t library) {
        // After the id come the array kind 0, the rank 1 and the length, then 4 for a class
        // element type with its name and library. The elements follow, and a run of nulls counts
        // as many as it covers.
        return U8(7).I32(id).U8(0).I32(1).I32(length).U8(4).Str(type).I32(library);
    }
    RecordBuilder& EntryArray(std::int32_t id, std::int32_t length, std::int32_t library) {
        return ClassArray(id, length, NameOf(KnownType::Entry).type, library);
    }
    RecordBuilder& MemberSaveArray(std::int32_t id, std::int32_t length, std::int32_t library) {
        return ClassArray(id, length, NameOf(KnownType::MemberSave).type, library);
    }
    // A key/value class record with members (String, Object), as the formatter writes the first
    // entry or member save; its two values follow.
    RecordBuilder& KeyValueClass(std::int32_t id, KnownType type, std::int32_t library) {
        // The two types share one layout and differ only in class and member names. String and
        // Object members carry no extra type data, so the library id comes right after the two
        // type codes.
        const bool entry = type == KnownType::Entry;
        return U8(5)
            .I32(id)
            .Str(NameOf(type).type)
            .I32(2)
            .Str(entry ? "key" : "guid")
            .Str(entry ? "value" : "data")
            .U8(1)
            .U8(2)
            .I32(library);
    }
    RecordBuilder& EntryClass(std::int32_t id, std::int32_t library) {
        return KeyValueClass(id, KnownType::Entry, library);
    }

    // Call this last: the bytes are moved out and the builder no longer holds the stream.
    std::vector<std::byte> Take() { return std::move(_bytes); }

private:
    std::vector<std::byte> _bytes;
};

} // namespace engine::nrbf::test
