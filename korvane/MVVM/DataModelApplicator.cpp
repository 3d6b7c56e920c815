/*
 * Links a value-showing component to the nearest binder above it and reads the current model
 * through that binder on each request. No model is stored here, so a model change in the binder is
 * seen at once.
 */
#include "korvane/MVVM/DataModelApplicator.h"

#include "engine/reflect/TypeRegistry.h"
#include "korvane/MVVM/DataModelBinder.h"
#include "korvane/MVVM/ModelConstraintAttribute.h"

namespace korvane::MVVM {

DataModelBinder* DataModelApplicator::Binder() const { return _binder.Get(); }

void DataModelApplicator::SetBinder(DataModelBinder* binder) {
    _binder = engine::Ref<DataModelBinder>(binder);
}

DataModel* DataModelApplicator::CurrentDataModel() const {
    DataModelBinder* binder = Binder();
    return binder ? binder->CurrentModel() : nullptr;
}

void DataModelApplicator::RefreshBinder() {
    if (DataModelBinder* binder = GetComponentInParent<DataModelBinder>(true))
        binder->Refresh();
    else
        SetBinder(nullptr);
}

} // namespace korvane::MVVM

ENGINE_REGISTER_TYPE(
    korvane::MVVM::DataModelApplicator, engine::Component, "DataModelApplicator",
    "korvane.MVVM.Runtime.DataModelApplicator", "korvane.MVVM.Runtime",
    korvane::MVVM::ModelSources{
        {{"CurrentDataModel", [](engine::Object& target) {
              // The downcast is unchecked, so this source may only be called with a target that is
              // a DataModelApplicator.
              return static_cast<korvane::MVVM::DataModelApplicator&>(target).CurrentDataModel();
          }}}});
