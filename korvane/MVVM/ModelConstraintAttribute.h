#pragma once
// Ties a reference field of a component to the model its members must come from: the model a
// named source of the component yields ("CurrentDataModel" for every applicator). Types offer
// their sources by name with the ModelSources attribute at registration; the search goes from
// the object's own type to its bases.
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace korvane::MVVM {

class DataModel;

// Named model getters of one registered type.
struct ModelSources {
    struct Source {
        std::string name;
        DataModel* (*get)(engine::Object& target);
    };
    std::vector<Source> sources;
};

struct ModelConstraintAttribute {
    std::string _dataModelPath;

    // The model the source named `_dataModelPath` yields for the target. No such source is a
    // NotSupportedException " is not supported for ModelConstraintAttribute".
    static DataModel* GetModel(const ModelConstraintAttribute& attribute,
                               engine::Object& targetObject);
};

} // namespace korvane::MVVM
