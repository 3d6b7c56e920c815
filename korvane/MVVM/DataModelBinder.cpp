/*
 * Chooses the model for a panel at start and pushes it through the panel's references. Start picks
 * the definition or a fresh clone, and SetCurrentModel checks its descent, stores it, binds the
 * bindables, passes it to the linked binders and raises the change event last. Bind and Refresh
 * both take their targets from GetControlledBindables, which searches the hierarchy anew on each
 * call.
 */
#include "korvane/MVVM/DataModelBinder.h"

#include "engine/core/Exception.h"
#include "engine/platform/Application.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "korvane/MVVM/BindingUtil.h"

#include <fmt/format.h>

namespace korvane::MVVM {

void DataModelBinder::SetCurrentModel(DataModel* model) {
    // This also ends the recursion when linked binders link back to each other, which works
    // because the model is stored before they are called. A null model passes quietly while none
    // is set, so a binder without a definition can start.
    if (model == _currentModel.Get()) return;
    DataModel* definition = _modelDefinition.Get();
    if (!definition) throw engine::InvalidOperationException("Model defenition not defined");
    if (!model || !model->ClonedFrom(definition))
        throw engine::ArgumentException(fmt::format("{0} in not cloned from defenition model {1}",
                                                    model ? model->ToString() : "null",
                                                    definition->ToString()),
                                        "model");
    DataModel* old = _currentModel.Get();
    _currentModel = model;
    if (!engine::Application::isEditor()) Bind();
    for (const auto& linked : _linkedBinders)
        if (linked) linked->SetCurrentModel(model);
    _modelChanged.Invoke(old, model);
}

void DataModelBinder::Bind() {
    DataModel& model = *_currentModel;
    // A copy: a bindable's callbacks may refresh this binder, which refills the cache.
    const std::vector<IDataModelBindable*> bindables = GetControlledBindables();
    for (IDataModelBindable* bindable : bindables) {
        bindable->BeforeModelBinded();
        model.Bind(BindingUtil::GetAllReferences(*bindable));
        bindable->AfterModelBinded();
    }
    _modelBinded.Invoke(&model, std::span<IDataModelBindable* const>(bindables));
}

void DataModelBinder::Refresh() {
    // The loop walks the cache itself, so a SetBinder implementation must not make this binder
    // collect its bindables again.
    for (IDataModelBindable* bindable : GetControlledBindables()) bindable->SetBinder(this);
}

const std::vector<IDataModelBindable*>&
DataModelBinder::GetControlledBindables(bool includeInactive) {
    _bindablesCache = GetComponentsInChildren<IDataModelBindable>(includeInactive);
    std::erase_if(_bindablesCache, [this](IDataModelBindable* bindable) {
        auto* component = dynamic_cast<engine::Component*>(bindable);
        // A bindable under a nested binder finds that one first and is dropped here.
        return !component || component->GetComponentInParent<DataModelBinder>(true) != this;
    });
    return _bindablesCache;
}

void DataModelBinder::Start() {
    DataModel* model = _modelDefinition.Get();
    if (model && _cloneDefinition) {
        _clone = model->Clone();
        // The binder's own _clone keeps the copy alive; the current model only refers to it.
        model = _clone.get();
    }
    SetCurrentModel(model);
}

void DataModelBinder::Reflect(engine::Reflector& r) {
    // Older data spells the first two fields "Defenition"; the current names win.
    if (r.Reading()) {
        r.Field("_modelDefenition", _modelDefinition);
        r.Field("_cloneDefenition", _cloneDefinition);
    }
    r.Field("_modelDefinition", _modelDefinition);
    r.Field("_cloneDefinition", _cloneDefinition);
    r.Field("_linkedBinders", _linkedBinders);
}

} // namespace korvane::MVVM

ENGINE_REGISTER_TYPE(korvane::MVVM::DataModelBinder, engine::Component, "DataModelBinder",
                     "korvane.MVVM.Runtime.DataModelBinder", "korvane.MVVM.Runtime");
