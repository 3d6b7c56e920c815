#pragma once
// What is wrong with one field of an asset, found by the asset's own check before anything uses
// it: the content checks turn it into an AssetException naming file and object, and code that
// meets it at run time logs it.
#include <string>

namespace engine {

struct FieldProblem {
    std::string field;   // the path the JSON reader uses, "states[1].transitions[0].to"
    std::string problem; // one sentence, naming the faulty value
};

} // namespace engine
