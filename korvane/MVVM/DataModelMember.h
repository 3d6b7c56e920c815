#pragma once
// The base of every member asset of a data model (properties, events, collections). A member is
// identified by its GUID string and that string's 32-bit hash; `_model` names its owner.
#include "engine/assets/DataAsset.h"
#include "engine/core/Ref.h"
#include "korvane/Core/GUIDField.h"
#include "korvane/MVVM/IDataModelMember.h"

#include <typeinfo>

namespace korvane::MVVM {

class DataModel;

class DataModelMember : public engine::DataAsset, public IDataModelMember {
public:
    static constexpr const char* GUID_TOOLTIP =
        "GUID used for state saving and binding. Hash based guid is used, different GUID value can "
        "result in same hash, beware of that.";

    std::string GUID() const final { return _guid.Value(); }
    std::int32_t GUIDHash() const final;

    // The value type: a property's value type, a collection's element type, an event's argument
    // type, typeid(void) for an event without argument.
    virtual const std::type_info& GetGenericType() const = 0;

    // The value as SetState will store it; throws when it does not fit the member. Lets a model
    // check a whole state before it changes any member.
    virtual std::any ConvertState(const std::any& value) const { return value; }

    DataModel* Model() const;
    void SetModel(DataModel* model);

    void Reflect(engine::Reflector& r) override;

private:
    Core::GUIDField _guid = Core::GUIDField::Default();
    engine::Ref<DataModel> _model;
};

} // namespace korvane::MVVM
