#pragma once
// One reference that binding re-points, held by value with the name of the field it came from
// ("_value", "_texts[1]._property"), so a load-time check can say which field is wrong. A panel's
// references are listed whenever its model changes, never per frame.
#include "korvane/MVVM/IMemberReference.h"
#include "korvane/MVVM/ValueProvider.h"

#include <string>
#include <variant>
#include <vector>

namespace korvane::MVVM {

class BindingReference final : public IMemberReference {
public:
    BindingReference(std::string field, DataModelMemberReference& reference)
        : _field(std::move(field)), _handle(DefualtReference(reference)) {}
    BindingReference(std::string field, IValueProvider& provider)
        : _field(std::move(field)),
          _handle(ValueProviderReference(provider.PropertyReference(), provider.InPropertyMode())) {
    }
    // For a field that holds no reference: every operation throws, so binding it fails.
    explicit BindingReference(std::string field) : _field(std::move(field)) {}

    const std::string& Field() const { return _field; }
    bool AllowNull() const override { return Handle().AllowNull(); }
    DataModelMember* Get() const override { return Handle().Get(); }
    void Set(DataModelMember* member) override { Handle().Set(member); }

private:
    IMemberReference& Handle() const {
        return std::visit([](auto& handle) -> IMemberReference& { return handle; }, _handle);
    }

    std::string _field;
    mutable std::variant<InvalidReference, DefualtReference, ValueProviderReference> _handle;
};

using MemberReferences = std::vector<BindingReference>;

} // namespace korvane::MVVM
