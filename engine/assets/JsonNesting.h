#pragma once
// Refuses JSON text nested deeper than kMaxContentDepth levels of arrays and objects, before it is
// parsed: the parsed tree is copied, compared and printed recursively, so no such tree may exist.
#include <string>
#include <string_view>

namespace engine {

// Throws an AssetException naming shownName with the line and column of the first array or
// object too deep. Text that is not valid JSON passes when its brackets stay within the limit
// (the parser reports it).
void CheckJsonNesting(std::string_view text, const std::string& shownName);

} // namespace engine
