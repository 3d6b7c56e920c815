#pragma once
// The base of the components that show data-model values (texts, bars): a bindable that finds
// its binder (the nearest DataModelBinder on its object or above) whenever it is enabled,
// disabled or moved. Applicators run before binders, so at scene start each one has its binder
// and the definition's members before the binder binds the panel to its current model.
#include "engine/scene/Component.h"
#include "korvane/MVVM/IDataModelBindable.h"
#include "korvane/MVVM/LerpSettings.h"

namespace korvane::MVVM {

class DataModel;

class DataModelApplicator : public engine::Component, public IDataModelBindable {
public:
    static constexpr int EXECUTION_ORDER = -200;

    // How the applicators animate numbers towards a new value.
    using LerpSettings = korvane::MVVM::LerpSettings;

    int ExecutionOrder() const override { return EXECUTION_ORDER; }

    bool UseReflectionsBinding() const override { return false; }
    DataModelBinder* Binder() const final;
    void SetBinder(DataModelBinder* binder) final;
    bool HasBinder() const { return Binder() != nullptr; }
    // The binder's current model; nullptr without a binder.
    DataModel* CurrentDataModel() const;
    // Asks the nearest binder to refresh its panel (which sets this one's binder), or clears the
    // binder when there is none.
    void RefreshBinder();

protected:
    // Subclasses that override these call the base first.
    void OnEnable() override { RefreshBinder(); }
    void OnDisable() override { RefreshBinder(); }
    void OnTransformParentChanged() override { RefreshBinder(); }

private:
    engine::Ref<DataModelBinder> _binder;
};

} // namespace korvane::MVVM
