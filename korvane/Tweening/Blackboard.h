#pragma once
// The named targets (transform, renderer, path, colour...) a tween runner offers to the module
// templates of its tweens; a module field bound to a slot name takes the slot's value.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Gradient.h"
#include "engine/math/Types.h"
#include "korvane/Tweening/BlackboardUsage.h"
#include "korvane/Tweening/SpaceMode.h"

#include <cstdint>
#include <span>
#include <string>
#include <typeinfo>
#include <vector>

namespace engine {
class GameObject;
class Transform;
class Rigidbody;
class Renderer;
struct TypeInfo;
} // namespace engine
namespace korvane::Core {
class Path;
}

namespace korvane::Tweening {

class ITweenModule;

class Blackboard final : public engine::Reflectable {
public:
    engine::Ref<engine::Object> anyObject1;
    engine::Ref<engine::Object> anyObject2;
    engine::Ref<engine::Object> anyObject3;
    engine::Ref<engine::Object> anyObject4;
    engine::Ref<engine::GameObject> link;
    engine::Ref<engine::Transform> transformTarget;
    engine::Ref<engine::Rigidbody> rigidbodyTarget;
    engine::Ref<engine::Renderer> rendererTarget;
    engine::Ref<Core::Path> path;
    std::int32_t materialIndex = 0;
    std::string propertyPath = "_Color";
    SpaceMode space = SpaceMode::Local;
    engine::Vector3 scale{1, 1, 1};
    float alpha = 1;
    engine::Vector3 position{0, 0, 0};
    engine::Color color{1, 1, 1, 1};
    engine::Gradient gradient;
    bool useSlerp = false;
    engine::Vector3 eulerAngles{0, 0, 0};
    engine::Ref<engine::Transform> positionSource;
    engine::Ref<engine::Transform> rotationSource;

    void Reflect(engine::Reflector& r) override;

    // The slot names in declaration order.
    static std::span<const std::string> BlackboardFields();
    static void CacheFields();

    // The bindings of a module type whose slots exist; a binding to a missing slot is logged as
    // an error and left out.
    static std::vector<BlackboardUsage> GetUsages(const std::type_info& type);
    static std::vector<BlackboardUsage> GetUsages(std::span<const std::type_info* const> types);
    // Editor use: the usages whose DisplayIf is empty or names a true boolean field of the module.
    static std::vector<BlackboardUsage> GetOnlyVisibleUsages(ITweenModule& from);
    // Editor use: the set slots among the transform, rigid-body and renderer targets.
    static std::vector<engine::Object*> GetUndoObjects(const Blackboard& blackboard);

    // Sets the module field of the usage to the slot's value. A reference slot holding an object
    // of another type than the field takes leaves the field as it is and logs an error.
    void Apply(const BlackboardUsage& usage, ITweenModule& module) const;
};

} // namespace korvane::Tweening
