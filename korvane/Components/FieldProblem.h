#pragma once
// A field value a component of this library cannot work with, as the field ("_mode") and what is
// wrong with it: the scene check turns it into a load error naming object and field.
#include <string>

namespace korvane::Components {

struct FieldProblem {
    std::string field;
    std::string message;
};

} // namespace korvane::Components
