#pragma once
// Decides which model a panel shows: the definition model itself, or a clone of it made when the
// scene starts (so copies of a panel show separate data). Setting the current model re-points
// every reference held by the panel's bindables (the bindables below it whose nearest binder is
// this one; a nested binder owns its subtree) to the model's members of the same GUID, then hands
// the model on to the linked binders.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/Component.h"
#include "korvane/MVVM/DataModel.h"
#include "korvane/MVVM/IDataModelBindable.h"

#include <memory>
#include <span>
#include <vector>

namespace korvane::MVVM {

class DataModelBinder : public engine::Component {
public:
    static constexpr int EXECUTION_ORDER = -100;
    static constexpr const char* MODEL_DEFINITION_TOOLTIP =
        "Model which will be apllied to all IDataModelBindable's";
    static constexpr const char* CLONE_DEFINITION_TOOLTIP =
        "Should model definition be cloned at start or use original model?";
    static constexpr const char* LINKED_BINDERS_TOOLTIP =
        "Model from this binder will always be applied to linked binders";

    using ModelChangeCallback = void(DataModel* oldModel, DataModel* newModel);
    using ModelBindCallback = void(DataModel* model,
                                   std::span<IDataModelBindable* const> bindables);

    int ExecutionOrder() const override { return EXECUTION_ORDER; }

    // The model the panel shows (nullptr before the binder starts). There is no editor, so this
    // is always the run's model, never the definition read in place.
    DataModel* CurrentModel() const { return _currentModel.Get(); }
    // Binds the panel to the model unless it is the current one already. The model must be the
    // definition or a clone descending from it: InvalidOperationException "Model defenition not
    // defined" without a definition, ArgumentException "{0} in not cloned from defenition model
    // {1}" otherwise (the binder unchanged). A binding fault propagates with the new model kept.
    void SetCurrentModel(DataModel* model);
    DataModel* ModelDefinition() const { return _modelDefinition.Get(); }
    void SetModelDefinition(DataModel* model) { _modelDefinition = model; }
    bool CloneDefinition() const { return _cloneDefinition; }
    void SetCloneDefinition(bool clone) { _cloneDefinition = clone; }
    std::vector<engine::Ref<DataModelBinder>>& LinkedBinders() { return _linkedBinders; }

    // Raised after a model change reached the linked binders.
    engine::Event<ModelChangeCallback>& ModelChanged() { return _modelChanged; }
    // Raised after the panel was bound, with the bindables bound.
    engine::Event<ModelBindCallback>& ModelBinded() { return _modelBinded; }

    // Sets the binder of every bindable this binder controls.
    void Refresh();
    // The bindables on this object and its active descendants (every descendant with
    // includeInactive) whose nearest binder is this one, in hierarchy order.
    const std::vector<IDataModelBindable*>& GetControlledBindables(bool includeInactive = false);

    void Reflect(engine::Reflector& r) override;

protected:
    void Start() override;
    void OnEnable() override { Refresh(); }
    void OnDisable() override { Refresh(); }
    void OnDestroy() override { Refresh(); }
    void OnBeforeTransformParentChanged() override { Refresh(); }
    void OnTransformParentChanged() override { Refresh(); }
    void OnTransformChildrenChanged() override { Refresh(); }

private:
    void Bind();

    engine::Ref<DataModel> _modelDefinition;
    bool _cloneDefinition = false;
    std::vector<engine::Ref<DataModelBinder>> _linkedBinders;
    engine::Ref<DataModel> _currentModel;
    engine::Event<ModelChangeCallback> _modelChanged;
    engine::Event<ModelBindCallback> _modelBinded;
    std::vector<IDataModelBindable*> _bindablesCache;
    // The clone made at start; it lives as long as the binder (until its scene unloads).
    std::unique_ptr<DataModel> _clone;
};

} // namespace korvane::MVVM
