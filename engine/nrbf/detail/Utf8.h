#pragma once
#include <string_view>

namespace engine::nrbf::detail {

// Well-formed UTF-8: no overlong forms, no surrogate code points, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);

} // namespace engine::nrbf::detail
