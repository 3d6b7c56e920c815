#pragma once
// Editor text describing a module type, given as an attribute of its type registration; it has
// no run-time behaviour.
#include <string>

namespace korvane::Tweening {

struct TweenModuleDescriptionAttribute {
    std::string description = "DEFAULT DESCRIPTION (Modify it in attribute constructor)";
};

} // namespace korvane::Tweening
