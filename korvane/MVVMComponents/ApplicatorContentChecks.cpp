// Load-time checks of the text and bar applicators in scene files: wildcards missing from the
// authored text or overlapping in it, decimals out of range, a missing text component, and a
// bar without the control of its mode or without a value would show nothing (or fail at the
// first frame); found while the boot checks the scene, they stop the game naming the object,
// the component and the field.
#include "engine/assets/ContentChecks.h"
#include "engine/core/Exception.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "korvane/MVVMComponents/ProgressBarApplicator.h"
#include "korvane/MVVMComponents/TextApplicator.h"

namespace korvane::MVVM {

namespace {

template <class Applicator>
void Check(const std::string& file, const engine::Component& component) {
    auto* applicator = dynamic_cast<const Applicator*>(&component);
    if (!applicator) return;
    if (auto problem = applicator->FindProblem())
        throw engine::AssetException(
            file, engine::HierarchyPath(component.gameObject()),
            engine::TypeRegistry::NameFor(component) + "." + problem->field, problem->message);
}

void CheckObject(const std::string& file, engine::GameObject& object) {
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        const engine::Component& component = object.GetComponentAt(i);
        Check<TextApplicator>(file, component);
        Check<ProgressBarApplicator>(file, component);
    }
}

[[maybe_unused]] const bool registered = [] {
    engine::ContentChecks::AddSceneObjectCheck(CheckObject);
    return true;
}();

} // namespace

} // namespace korvane::MVVM
