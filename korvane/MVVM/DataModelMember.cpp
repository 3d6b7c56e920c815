#include "korvane/MVVM/DataModelMember.h"

#include "engine/reflect/TypeRegistry.h"
#include "korvane/MVVM/DataModel.h"

namespace korvane::MVVM {

std::int32_t DataModelMember::GUIDHash() const { return Core::GUIDField::StringToHash(GUID()); }

DataModel* DataModelMember::Model() const { return _model.Get(); }
void DataModelMember::SetModel(DataModel* model) { _model = engine::Ref<DataModel>(model); }

void DataModelMember::Reflect(engine::Reflector& r) {
    r.Field("_guid", _guid);
    r.Field("_model", _model);
}

} // namespace korvane::MVVM

ENGINE_REGISTER_TYPE(korvane::MVVM::DataModelMember, engine::DataAsset, "DataModelMember",
                     "korvane.MVVM.Runtime.DataModelMember", "korvane.MVVM.Runtime");
