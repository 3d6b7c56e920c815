/*
 * Maps key codes to names and back through one table, which both lookups scan from the front.
 * Names match without regard to case, and the spelling in the table is the one given back.
 */
#include "engine/input/KeyCode.h"

#include "engine/core/Text.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace engine {

namespace {
const std::vector<std::pair<std::string, KeyCode>>& Names() {
    // Built once, on the first call, and kept until the program ends. KeyCodeName returns views
    // into these strings, so the list must not change afterwards.
    static const std::vector<std::pair<std::string, KeyCode>> names = [] {
        std::vector<std::pair<std::string, KeyCode>> list = {
            {"None", KeyCode::None},
            {"Backspace", KeyCode::Backspace},
            {"Tab", KeyCode::Tab},
            {"Return", KeyCode::Return},
            {"Escape", KeyCode::Escape},
            {"Space", KeyCode::Space},
            {"Delete", KeyCode::Delete},
            {"UpArrow", KeyCode::UpArrow},
            {"DownArrow", KeyCode::DownArrow},
            {"RightArrow", KeyCode::RightArrow},
            {"LeftArrow", KeyCode::LeftArrow},
            {"RightShift", KeyCode::RightShift},
            {"LeftShift", KeyCode::LeftShift},
            {"RightControl", KeyCode::RightControl},
            {"LeftControl", KeyCode::LeftControl},
            {"Mouse0", KeyCode::Mouse0},
            {"Mouse1", KeyCode::Mouse1},
            {"Mouse2", KeyCode::Mouse2},
        };
        // Appending (not "Alpha" + ...) sidesteps a false -Wrestrict of GCC 12 in optimised builds.
        auto numbered = [](std::string prefix, int number) {
            return prefix.append(std::to_string(number));
        };
        // The three loops count up from the first code of a run, so the digits, letters and
        // function keys must each stay consecutive in KeyCode. For i = 3 this adds "Alpha3" with
        // the value of Alpha0 + 3.
        for (int i = 0; i < 10; ++i)
            list.emplace_back(numbered("Alpha", i), KeyCode(int(KeyCode::Alpha0) + i));
        for (int i = 0; i < 26; ++i)
            list.emplace_back(std::string(1, char('A' + i)), KeyCode(int(KeyCode::A) + i));
        // Function keys are named from 1, hence i + 1 in the name but i in the code: i = 0 gives
        // "F1".
        for (int i = 0; i < 12; ++i)
            list.emplace_back(numbered("F", i + 1), KeyCode(int(KeyCode::F1) + i));
        return list;
    }();
    return names;
}
} // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    for (const auto& [text, key] : Names())
        if (EqualsOrdinalIgnoreCase(text, name)) return key;
    return std::nullopt;
}

std::string_view KeyCodeName(KeyCode key) {
    // Bound by reference on purpose: a copy of the string would leave the returned view dangling.
    // A code not in the table yields an empty view.
    for (const auto& [text, code] : Names())
        if (code == key) return text;
    return {};
}

} // namespace engine
