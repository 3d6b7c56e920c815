#pragma once
// Checks the target of a member reference once it has been loaded: a typed reference
// (Property<float>, Event<int>) accepts only a member of the right kind whose value type is
// exactly its own; anything else is logged and dropped, so the fault shows at load, not at use.
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "korvane/MVVM/Forward.h"

#include <typeinfo>

namespace korvane::MVVM {

class FieldsValidation {
public:
    using Validator = bool (*)(const engine::Object* obj, const std::type_info& targetType);

    // Empties the reference, with the error logged, when its target fails the validator.
    template <class M> static void Validate(engine::Ref<M>& reference,
                                            const std::type_info& targetType, Validator validator) {
        if (!reference || validator(reference.Get(), targetType)) return;
        LogInvalid(*reference, targetType);
        reference.Reset();
    }

    // A collection is no property of its element type: Property<int> refuses an int collection.
    static bool IsPropertyValid(const engine::Object* obj, const std::type_info& targetType);
    static bool IsEventValid(const engine::Object* obj, const std::type_info& targetType);
    // A collection property whose element type is the target type.
    static bool IsCollectionPropertyValid(const engine::Object* obj,
                                          const std::type_info& targetType);
    // The member is set and its value type is the target type. Value types are C++ types, so
    // "assignable" means the same type: a typed reference forwards to the member as that type.
    static bool TypeAssignable(const DataModelMember* member, const std::type_info& type);

    // "DataModelFieldValidator: invalid type reference, actual type was {0}, and target type is
    // {1}"
    static void LogInvalid(const engine::Object& target, const std::type_info& targetType);
};

} // namespace korvane::MVVM
