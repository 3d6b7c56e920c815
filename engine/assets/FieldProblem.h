#pragma once
// What is wrong with one field of a component or an asset, found by its own check before anything
// uses it: the content checks turn it into an AssetException naming file, object and field, and
// code that meets it at run time logs it.
#include <string>

namespace engine {

struct FieldProblem {
    std::string field;   // as the file writes it: "_textMeshPro", "states[1].transitions[0].to"
    std::string message; // what is wrong, one phrase naming the faulty value
    // Set when the field belongs to another component of the same object ("Collider" for
    // "Collider.isTrigger"); empty for the checked component's own field.
    std::string component = {};
};

} // namespace engine
