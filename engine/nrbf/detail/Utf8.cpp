/*
 * Decodes the text with ICU one code point at a time and fails at the first ill-formed sequence;
 * empty text passes.
 */
#include "engine/nrbf/detail/Utf8.h"

#include <unicode/utf8.h>

#include <cstdint>

namespace engine::nrbf::detail {

bool IsValidUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    for (std::int32_t i = 0; i < length;) {
        UChar32 c;
        // U8_NEXT advances i itself and sets c negative on an ill-formed sequence.
        U8_NEXT(bytes, i, length, c);
        if (c < 0) return false;
    }
    return true;
}

} // namespace engine::nrbf::detail
