/*
 * Implements the owner link, the GUID hash and the reflected fields that member assets share.
 */
#include "korvane/MVVM/DataModelMember.h"

#include "korvane/KorvaneRegistration.h"
#include "korvane/MVVM/DataModel.h"

namespace korvane::MVVM {

// Hashes the string anew on each call, so no stored hash has to be kept in step with _guid.
std::int32_t DataModelMember::GUIDHash() const { return Core::GUIDField::StringToHash(GUID()); }

DataModel* DataModelMember::Model() const { return _model.Get(); }
void DataModelMember::SetModel(DataModel* model) { _model = engine::Ref<DataModel>(model); }

void DataModelMember::Reflect(engine::Reflector& r) {
    r.Field("_guid", _guid);
    r.Field("_model", _model);
}

} // namespace korvane::MVVM

KORVANE_REGISTER_TYPE(korvane::MVVM::DataModelMember, engine::DataAsset, MVVM);
