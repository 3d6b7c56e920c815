/*
 * Turns a value into its canonical text by handing AppendText a style made of the local printers
 * and separators. Int and Single serve twice: Leaf calls them for scalar values, and the style
 * passes them on as its own int and float printers, so a number looks the same on either route.
 * The text is appended to one string owned by CanonicalText.
 */
#include "tests/interop/CanonicalText.h"

#include "engine/core/Text.h"
#include "engine/nrbf/ValueText.h"

#include <fmt/format.h>

#include <bit>

namespace engine::nrbf::test {
namespace {

void Text(std::string& out, const std::string& utf8) {
    out += "s:\"";
    for (char16_t unit : Utf8ToUtf16(utf8)) {
        if (unit >= 0x20 && unit <= 0x7e && unit != '"' && unit != '\\')
            out += static_cast<char>(unit);
        else
            out += fmt::format("\\u{:04x}", static_cast<unsigned>(unit));
    }
    out += '"';
}

// Zero-padded to eight digits: 1.5f gives f:3fc00000 and -0.0f gives f:80000000.
void Single(std::string& out, float v) {
    out += fmt::format("f:{:08x}", std::bit_cast<std::uint32_t>(v));
}
void Int(std::string& out, std::int32_t v) { out += fmt::format("i:{}", v); }

void Leaf(std::string& out, const Value& value) {
    switch (value.kind()) {
    case ValueKind::Bool:
        out += value.As<bool>() ? "b:true" : "b:false";
        return;
    case ValueKind::Int32:
        Int(out, value.As<std::int32_t>());
        return;
    case ValueKind::Int64:
        out += fmt::format("l:{}", value.As<std::int64_t>());
        return;
    case ValueKind::Float:
        Single(out, value.As<float>());
        return;
    case ValueKind::Double:
        out += fmt::format("d:{:016x}", std::bit_cast<std::uint64_t>(value.As<double>()));
        return;
    case ValueKind::String:
        Text(out, value.As<std::string>());
        return;
    // A kind without a case above prints as null, so a new leaf kind needs its own case.
    default:
        out += "null";
        return;
    }
}

constexpr TextStyle kCanonical{
    .leaf = Leaf,
    .single = Single,
    .int32 = Int,
    .separator = ",",
    .keySeparator = "=",
    .namedListCounts = false,
    .taggedClasses = true,
};

} // namespace

std::string CanonicalText(const Value& value) {
    std::string out;
    AppendText(out, value, kCanonical);
    return out;
}

} // namespace engine::nrbf::test
