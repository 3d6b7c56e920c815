#pragma once
// One-line text forms of decoded save content. The readable form, for logs, test failures and
// save viewers: Entry[{"coins": 42}, {"volume": 0.75f}], MemberSave[{"guid": 12L}, null],
// List<Int32>(capacity 4, version 3)[3, 1, 2], Vector3(1, 2, 3), game.Profile{coins: 5}. Numbers
// print in their shortest exact form with a kind suffix (f for Single, L for Int64); strings are
// quoted with JSON escapes. Other forms (a peer program's, to compare with) reuse the same walk
// with their own TextStyle.
#include "engine/nrbf/Value.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace engine::nrbf {

// How a text form writes its leaves and joins its parts.
struct TextStyle {
    void (*leaf)(std::string& out, const Value& value);  // null, bool, numbers, strings
    void (*single)(std::string& out, float value);       // a component of a vector or rotation
    void (*int32)(std::string& out, std::int32_t value); // a component of an int vector
    std::string_view separator;                          // between items
    std::string_view keySeparator; // between a key or member name and its value
    bool namedListCounts;          // "(capacity 4, version 3)" rather than "(4,3)"
    bool taggedClasses;            // "Class(game.Profile){...}" rather than "game.Profile{...}"
};

const TextStyle& ReadableTextStyle();
void AppendText(std::string& out, const Value& value, const TextStyle& style);

std::string ToText(const Value& value);
std::ostream& operator<<(std::ostream& out, const Value& value);

} // namespace engine::nrbf
