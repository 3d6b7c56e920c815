#pragma once
// Load-time checks of one game component type: a function that names the first field a component
// cannot work with. Registered as a scene-object check, a fault stops the load with an
// AssetException naming the file, the object and "<Component>.<field>", so the game and
// `korvane-tool validate` exit with 2 instead of the component failing during play.
//   [[maybe_unused]] const bool registered = game::AddComponentCheck<Gates>(&ProblemOf);
// Header-only like GameRegistration.h: every game/<area> library links the engine libraries it
// uses.
#include "engine/assets/ContentChecks.h"
#include "engine/core/Exception.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"

#include <cstddef>
#include <optional>
#include <string>

namespace game {

struct FieldProblem {
    std::string field;   // the field as the scene file writes it, "_textMeshPro"
    std::string message; // what is wrong, one phrase
};

template <class T> using ProblemFinder = std::optional<FieldProblem> (*)(const T&);

// Returns true so that a static initialiser can call it.
template <class T> bool AddComponentCheck(ProblemFinder<T> problemOf) {
    engine::ContentChecks::AddSceneObjectCheck(
        [problemOf](const std::string& file, engine::GameObject& object) {
            for (std::size_t i = 0; i < object.componentCount(); ++i) {
                auto* checked = dynamic_cast<const T*>(&object.GetComponentAt(i));
                if (!checked) continue;
                if (std::optional<FieldProblem> problem = problemOf(*checked))
                    throw engine::AssetException(file, engine::HierarchyPath(object),
                                                 engine::TypeRegistry::NameFor(*checked) + "." +
                                                     problem->field,
                                                 problem->message);
            }
        });
    return true;
}

} // namespace game
