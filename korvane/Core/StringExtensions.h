#pragma once
// Rich-text markup around a string, as text components and the log display render it.
#include "engine/math/Types.h"

#include <string>
#include <string_view>

namespace korvane::Core::StringExt {

std::string Bold(std::string_view str);
std::string Italic(std::string_view str);
std::string Size(std::string_view str, int size);
// `color` is written as given: a name ("red") or "#rrggbb".
std::string Color(std::string_view str, std::string_view color);
// The colour as "#rrggbb"; alpha is not written.
std::string Color(std::string_view str, engine::Color color);

std::string Green(std::string_view str);
std::string Red(std::string_view str);
std::string Blue(std::string_view str);
std::string Yellow(std::string_view str);
std::string Magenta(std::string_view str);
std::string Orange(std::string_view str);
std::string Cyan(std::string_view str);

} // namespace korvane::Core::StringExt
