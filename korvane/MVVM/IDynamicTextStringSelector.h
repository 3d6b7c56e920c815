#pragma once
// A value that chooses how a text applicator shows it: a dynamic text block given such a value
// (held in a std::any as a shared pointer, or an object reference whose object implements this)
// shows GetTextApplicatorString() instead of the value's default text.
#include <string>

namespace korvane::MVVM {

class IDynamicTextStringSelector {
public:
    virtual ~IDynamicTextStringSelector() = default;
    virtual std::string GetTextApplicatorString() const = 0;
};

} // namespace korvane::MVVM
