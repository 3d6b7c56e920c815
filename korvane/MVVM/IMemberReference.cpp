/*
 * Forwards binding's reads and writes to the reference each handle was built over, or throws where
 * there is none.
 */
#include "korvane/MVVM/IMemberReference.h"

#include "engine/core/Exception.h"
#include "korvane/MVVM/Property.h"

namespace korvane::MVVM {

namespace {
// Being [[noreturn]], this lets the value-returning methods below end without a return statement.
[[noreturn]] void ThrowInvalid() {
    throw engine::InvalidOperationException("Invalid data model member reference exception");
}
} // namespace

bool InvalidReference::AllowNull() const { ThrowInvalid(); }
DataModelMember* InvalidReference::Get() const { ThrowInvalid(); }
void InvalidReference::Set(DataModelMember*) { ThrowInvalid(); }

DataModelMember* DefualtReference::Get() const { return _reference->Reference(); }
void DefualtReference::Set(DataModelMember* member) { _reference->SetReference(member); }

DataModelMember* ValueProviderReference::Get() const {
    // In value mode this reads as null even if the property still points to a member.
    return _inPropertyMode ? _property->Reference() : nullptr;
}

void ValueProviderReference::Set(DataModelMember* member) {
    if (_inPropertyMode) _property->SetReference(member);
}

} // namespace korvane::MVVM
