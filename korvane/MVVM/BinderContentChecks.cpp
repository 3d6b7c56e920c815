// Load-time checks of the panels in scene files. A binder without a model leaves its panel
// showing nothing, and a reference that binding cannot re-point fails the binding at the first
// frame; found while the boot checks the scene, either stops the game and the validator with
// the object, the component and the field named.
#include "engine/assets/ContentChecks.h"
#include "engine/core/Exception.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "korvane/MVVM/BindingUtil.h"
#include "korvane/MVVM/DataModelBinder.h"
#include "korvane/MVVM/MVVMExtensions.h"

#include <fmt/format.h>

namespace korvane::MVVM {

namespace {

// Why binding the reference to the definition would fail; empty when it would not.
std::string ReferenceProblem(BindingReference& reference, DataModel& definition) {
    DataModelMember* member = nullptr;
    bool allowNull = false;
    try {
        allowNull = reference.AllowNull();
        member = reference.Get();
    } catch (const engine::InvalidOperationException&) {
        return "holds no data-model member reference";
    }
    if (!member)
        return allowNull ? std::string()
                         : fmt::format(
                               "refers to no member of the model \"{0}\" (none set, or one of the "
                               "wrong kind, which is logged above)",
                               definition.name());
    DataModelMember* found = nullptr;
    if (MVVMExtensions::TryGetMember(definition, member->GUID(), found)) return {};
    return fmt::format(
        "refers to \"{0}\" (GUID {1}), which is not a member of the binder's model \"{2}\"",
        member->name(), member->GUID(), definition.name());
}

void CheckBinder(const std::string& file, DataModelBinder& binder) {
    const std::string object = engine::HierarchyPath(binder.gameObject());
    DataModel* definition = binder.ModelDefinition();
    if (!definition)
        throw engine::AssetException(file, object, "DataModelBinder._modelDefinition",
                                     "a binder needs the data model its panel shows");
    for (std::size_t i = 0; i < binder.LinkedBinders().size(); ++i) {
        DataModelBinder* linked = binder.LinkedBinders()[i].Get();
        DataModel* linkedDefinition = linked ? linked->ModelDefinition() : nullptr;
        if (linkedDefinition && !definition->ClonedFrom(linkedDefinition))
            throw engine::AssetException(
                file, object, fmt::format("DataModelBinder._linkedBinders[{0}]", i),
                fmt::format(
                    "the linked binder on \"{0}\" shows the model \"{1}\", which this binder's "
                    "model \"{2}\" is not",
                    engine::HierarchyPath(linked->gameObject()), linkedDefinition->name(),
                    definition->name()));
    }
    // Inactive parts of the panel too: once activated they keep the definition's members.
    for (IDataModelBindable* bindable : std::vector(binder.GetControlledBindables(true))) {
        engine::Component* component = MVVMExtensions::GetComponent(*bindable);
        for (BindingReference& reference : BindingUtil::GetAllReferences(*bindable))
            if (std::string problem = ReferenceProblem(reference, *definition); !problem.empty())
                throw engine::AssetException(
                    file, engine::HierarchyPath(component->gameObject()),
                    engine::TypeRegistry::NameFor(*component) + "." + reference.Field(), problem);
    }
}

void CheckObject(const std::string& file, engine::GameObject& object) {
    bool hasBinder = false;
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        auto* binder = dynamic_cast<DataModelBinder*>(&object.GetComponentAt(i));
        if (!binder) continue;
        if (hasBinder)
            throw engine::AssetException(file, engine::HierarchyPath(object), "components",
                                         "an object holds at most one DataModelBinder");
        hasBinder = true;
        CheckBinder(file, *binder);
    }
}

[[maybe_unused]] const bool registered = [] {
    engine::ContentChecks::AddSceneObjectCheck(CheckObject);
    return true;
}();

} // namespace

} // namespace korvane::MVVM
