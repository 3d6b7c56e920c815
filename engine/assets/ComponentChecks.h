#pragma once
// Load-time checks of one component type: a function that names the first field a component
// cannot work with. Registered as a scene-object check, a fault stops the load with an
// AssetException naming the file, the object and "<Component>.<field>", so the game and
// `korvane-tool validate` exit with 2 instead of the component failing during play.
//   [[maybe_unused]] const bool registered = engine::AddComponentCheck<Gates>(&ProblemOf);
#include "engine/assets/ContentChecks.h"
#include "engine/assets/FieldProblem.h"
#include "engine/core/Exception.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

namespace engine {

// problemOf(const T&) returns std::optional<FieldProblem>. Returns true so that a static
// initialiser can call it.
template <class T, class ProblemFinder> bool AddComponentCheck(ProblemFinder problemOf) {
    ContentChecks::AddSceneObjectCheck(
        [problemOf = std::move(problemOf)](const std::string& file, GameObject& object) {
            for (std::size_t i = 0; i < object.componentCount(); ++i) {
                auto* checked = dynamic_cast<const T*>(&object.GetComponentAt(i));
                if (!checked) continue;
                if (std::optional<FieldProblem> problem = problemOf(*checked)) {
                    const std::string owner = problem->component.empty()
                                                  ? TypeRegistry::NameFor(*checked)
                                                  : problem->component;
                    throw AssetException(file, HierarchyPath(object), owner + "." + problem->field,
                                         problem->message);
                }
            }
        });
    return true;
}

} // namespace engine
