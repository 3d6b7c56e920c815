#include "korvane/MVVM/ModelConstraintAttribute.h"

#include "engine/core/Exception.h"
#include "engine/reflect/TypeRegistry.h"

namespace korvane::MVVM {

DataModel* ModelConstraintAttribute::GetModel(const ModelConstraintAttribute& attribute,
                                              engine::Object& targetObject) {
    for (const engine::TypeInfo* type = engine::TypeRegistry::FindFor(targetObject); type;
         type = type->Base()) {
        const ModelSources* sources = type->GetAttribute<ModelSources>();
        if (!sources) continue;
        for (const ModelSources::Source& source : sources->sources)
            if (source.name == attribute._dataModelPath) return source.get(targetObject);
    }
    // Every source is a getter, so only a missing one can fail, and its text is empty.
    throw engine::NotSupportedException(" is not supported for ModelConstraintAttribute");
}

} // namespace korvane::MVVM
