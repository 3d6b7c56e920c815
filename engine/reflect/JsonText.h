#pragma once
// Parsing JSON text that a person wrote. The library reports its faults in several exception
// kinds, and some (a number beyond the range of a double) without a position; this parser turns
// every one into a JsonTextFault with the line, the column and the field being read, so each
// caller raises its own error kind from one description.
#include "engine/reflect/ContentDepth.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

struct JsonTextFault {
    std::size_t line = 1;   // from 1
    std::size_t column = 1; // from 1, in bytes
    // The value being read, as a path ("objects[2].components[0].speed", "[\"Entry[]\"][0]");
    // empty when the fault is outside every object and array.
    std::string field;
    // What is wrong, with the position: "not valid JSON: parse error at line 1, column 8: ..." or
    // "number out of range at line 3, column 20: 1e400 is beyond what a double holds".
    std::string problem;
};

// The parsed value, or the first fault of the text. Never throws a library exception. Arrays and
// objects nested deeper than maxDepth are a fault too, found before the deeper part is built.
std::variant<nlohmann::json, JsonTextFault> ParseJson(std::string_view text,
                                                      int maxDepth = kMaxContentDepth);

} // namespace engine
