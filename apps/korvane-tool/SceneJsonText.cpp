/*
 * Turns JSON values into the text layout of scene files. FormatSceneJson starts the recursive
 * Write at column 0 and ends the text with a newline; Triple prepares the number arrays that Write
 * usually fits on one line.
 */
#include "SceneJsonText.h"

#include <cmath>

namespace tool {

namespace {

constexpr std::size_t kLineWidth = 100;

// Flat means no element is an object or array; only such arrays may share one line.
bool IsFlat(const SceneJson& value) {
    if (!value.is_array()) return false;
    for (const SceneJson& element : value)
        if (element.is_structured()) return false;
    return true;
}

// The indent belongs to the line the value starts on, and column is where its text begins there,
// key included. Empty objects and arrays fall through to dump and become {} or [].
void Write(const SceneJson& value, std::size_t indent, std::size_t column, std::string& out) {
    const std::string inner(indent + 2, ' ');
    if (value.is_object() && !value.empty()) {
        out += "{\n";
        std::size_t i = 0;
        for (const auto& [key, member] : value.items()) {
            const std::string start = inner + SceneJson(key).dump() + ": ";
            out += start;
            Write(member, indent + 2, start.size(), out);
            out += ++i < value.size() ? ",\n" : "\n";
        }
        out += std::string(indent, ' ') + "}";
        return;
    }
    if (value.is_array() && !value.empty()) {
        if (IsFlat(value)) {
            std::string spaced = "[";
            for (std::size_t i = 0; i < value.size(); ++i)
                spaced += (i ? ", " : "") + value[i].dump();
            spaced += "]";
            // An array of 80 characters starting at column 20 still fits; one character more puts
            // each element on its own line.
            if (column + spaced.size() <= kLineWidth) {
                out += spaced;
                return;
            }
        }
        out += "[\n";
        for (std::size_t i = 0; i < value.size(); ++i) {
            out += inner;
            Write(value[i], indent + 2, inner.size(), out);
            out += i + 1 < value.size() ? ",\n" : "\n";
        }
        out += std::string(indent, ' ') + "]";
        return;
    }
    out += value.dump();
}

} // namespace

SceneJson Triple(double x, double y, double z) {
    // Whole numbers are written as such ("0", not "0.0" or "-0.0").
    auto rounded = [](double v) -> SceneJson {
        // 1.23456 becomes 1.235, and -0.0004 rounds to -0.0, which the integer cast turns into 0.
        // The 1e9 limit keeps that cast well inside the range of int64.
        const double r = std::round(v * 1000) / 1000;
        if (r == std::floor(r) && std::abs(r) < 1e9) return std::int64_t(r);
        return r;
    };
    return SceneJson::array({rounded(x), rounded(y), rounded(z)});
}

std::string FormatSceneJson(const SceneJson& value) {
    std::string out;
    Write(value, 0, 0, out);
    return out + "\n";
}

} // namespace tool
