// Load-time checks of the screen and scene utilities in scene files: an enumeration number the
// component does not know (it would silently do nothing) or a particle count or lifetime part
// out of its range stops the game naming the object, the component and the field.
#include "engine/assets/ContentChecks.h"
#include "engine/core/Exception.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "korvane/Components/ColliderFiller.h"
#include "korvane/Components/ParticlesTargetFollow.h"
#include "korvane/Components/WorldUI.h"

namespace korvane::Components {

namespace {

template <class Checked> void Check(const std::string& file, const engine::Component& component) {
    auto* checked = dynamic_cast<const Checked*>(&component);
    if (!checked) return;
    if (auto problem = checked->FindProblem())
        throw engine::AssetException(
            file, engine::HierarchyPath(component.gameObject()),
            engine::TypeRegistry::NameFor(component) + "." + problem->field, problem->message);
}

void CheckObject(const std::string& file, engine::GameObject& object) {
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        const engine::Component& component = object.GetComponentAt(i);
        Check<WorldUI>(file, component);
        Check<ParticlesTargetFollow>(file, component);
        Check<ColliderFiller>(file, component);
    }
}

[[maybe_unused]] const bool registered = [] {
    engine::ContentChecks::AddSceneObjectCheck(CheckObject);
    return true;
}();

} // namespace

} // namespace korvane::Components
