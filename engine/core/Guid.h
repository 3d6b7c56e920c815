#pragma once
#include <string>

namespace engine {

// A random version-4 UUID as 36 lower-case hexadecimal characters in groups 8-4-4-4-12.
std::string NewGuidString();

// Whether text has exactly that form (any version, lower or upper case digits).
bool IsGuidString(std::string_view text);

} // namespace engine
