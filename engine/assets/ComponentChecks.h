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
#include <typeinfo>
#include <unordered_map>
#include <utility>

namespace engine {

// dynamic_cast<const T*> that remembers its answer per most-derived type: the checks of a start-up
// ask it of every component of every scene, and between shared libraries each cast that fails
// compares type names along the whole hierarchy. Only the casts that succeed are made again.
template <class T> class KindTest {
public:
    const T* operator()(const Component& component) {
        const std::type_info* kind = &typeid(component);
        auto [known, first] = _isT.try_emplace(kind, false);
        if (first) known->second = dynamic_cast<const T*>(&component) != nullptr;
        return known->second ? dynamic_cast<const T*>(&component) : nullptr;
    }

private:
    std::unordered_map<const std::type_info*, bool> _isT;
};

// problemOf(const T&) returns std::optional<FieldProblem>. Returns true so that a static
// initialiser can call it.
template <class T, class ProblemFinder> bool AddComponentCheck(ProblemFinder problemOf) {
    ContentChecks::AddSceneObjectCheck(
        [problemOf = std::move(problemOf), isChecked = KindTest<T>()](const std::string& file,
                                                                      GameObject& object) mutable {
            for (std::size_t i = 0; i < object.componentCount(); ++i) {
                const T* checked = isChecked(object.GetComponentAt(i));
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
