#pragma once
// Parses JSON text for a hand-written file. A fault (bad syntax, a number beyond the range of a
// double) throws AssetException naming the file, the field being read (events[2].position[0])
// and the line and column, instead of the library's own exception.
#include <nlohmann/json.hpp>

#include <string>

namespace engine {

nlohmann::json ParseLocatedJson(const std::string& text, const std::string& shownName);

} // namespace engine
