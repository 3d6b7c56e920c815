#pragma once
// The default text form of a member's value, which text blocks show and number blocks parse:
// nothing for no value, "True"/"False", integers in full, a float with 7 and a double with 15
// significant digits (invariant), strings as they are, an object as "name (Type)" (nothing once
// destroyed), and the type name for anything else. Values implementing IDynamicTextStringSelector
// show its string instead.
#include <any>
#include <string>

namespace korvane::MVVM {

// Appends to `out`; allocates nothing beyond growing `out` for numbers and strings.
void AppendValueText(std::string& out, const std::any& value);

} // namespace korvane::MVVM
