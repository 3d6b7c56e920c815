/*
 * Wraps text in rich-text tags by formatting it into a new string. The text goes in unchanged, so
 * calls nest: Bold(Red(s)) puts the colour tag inside the bold one.
 */
#include "korvane/Core/StringExtensions.h"

#include "engine/math/Color.h"

#include <fmt/format.h>

namespace korvane::Core {

std::string StringExt::Bold(std::string_view str) { return fmt::format("<b>{}</b>", str); }
std::string StringExt::Italic(std::string_view str) { return fmt::format("<i>{}</i>", str); }
std::string StringExt::Size(std::string_view str, int size) {
    return fmt::format("<size={}>{}</size>", size, str);
}
std::string StringExt::Color(std::string_view str, std::string_view color) {
    return fmt::format("<color={}>{}</color>", color, str);
}
// The hex text selects the string_view overload, which writes the tag. engine::Color is spelled in
// full because plain Color names these functions here.
std::string StringExt::Color(std::string_view str, engine::Color color) {
    return Color(str, engine::ToHexRGB(color));
}

std::string StringExt::Green(std::string_view str) { return Color(str, engine::Color(0, 1, 0)); }
std::string StringExt::Red(std::string_view str) { return Color(str, engine::Color(1, 0, 0)); }
std::string StringExt::Blue(std::string_view str) { return Color(str, engine::Color(0, 0, 1)); }
// The fractions are 235/255 and 4/255, so this yellow is slightly darker and warmer than pure (1,
// 1, 0).
std::string StringExt::Yellow(std::string_view str) {
    return Color(str, engine::Color(1, 0.92156863f, 0.015686275f));
}
std::string StringExt::Magenta(std::string_view str) { return Color(str, engine::Color(1, 0, 1)); }
std::string StringExt::Orange(std::string_view str) {
    return Color(str, engine::Color(1, 0.5f, 0));
}
std::string StringExt::Cyan(std::string_view str) { return Color(str, engine::Color(0, 1, 1)); }

} // namespace korvane::Core
