/*
 * Decides whether a loaded object may stay in a typed member reference. Each validator first tests
 * the object's kind by casting, then leaves the value type to TypeAssignable. The header's
 * Validate runs the chosen validator and calls LogInvalid before it empties a refused reference.
 */
#include "korvane/MVVM/FieldsValidation.h"

#include "korvane/MVVM/CollectionInterfaces.h"
#include "korvane/MVVM/DataModelEvent.h"
#include "korvane/MVVM/DataModelProperty.h"
#include "korvane/MVVM/MemberState.h"

#include <fmt/format.h>

namespace korvane::MVVM {

bool FieldsValidation::IsPropertyValid(const engine::Object* obj,
                                       const std::type_info& targetType) {
    // The cast gives null for a null object as well as for another kind of object, so both are
    // refused before the value type is read.
    auto* property = dynamic_cast<const DataModelProperty<>*>(obj);
    return property && !dynamic_cast<const IDataModelCollectionProperty<>*>(obj) &&
           TypeAssignable(property, targetType);
}

bool FieldsValidation::IsCollectionPropertyValid(const engine::Object* obj,
                                                 const std::type_info& targetType) {
    auto* property = dynamic_cast<const DataModelProperty<>*>(obj);
    return property && dynamic_cast<const IDataModelCollectionProperty<>*>(obj) &&
           TypeAssignable(property, targetType);
}

bool FieldsValidation::IsEventValid(const engine::Object* obj, const std::type_info& targetType) {
    auto* event = dynamic_cast<const DataModelEvent<>*>(obj);
    return event && TypeAssignable(event, targetType);
}

bool FieldsValidation::TypeAssignable(const DataModelMember* member, const std::type_info& type) {
    // Compares for identity, not convertibility: a member of int fails against typeid(float).
    return member && member->GetGenericType() == type;
}

void FieldsValidation::LogInvalid(const engine::Object& target, const std::type_info& targetType) {
    engine::Log::Error(
        fmt::format("DataModelFieldValidator: invalid type reference, actual type was "
                    "{0}, and target type is {1}",
                    target.typeName(), ValueTypeName(targetType)),
        &target);
}

} // namespace korvane::MVVM
