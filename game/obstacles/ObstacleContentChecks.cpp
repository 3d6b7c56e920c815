// Load-time check of obstacles in scene files: an obstacle falls into the hole as a rigid body,
// and without one its first swallow would fail in the middle of play; found while the boot checks
// the scene, it stops the game naming the object, the component and the field.
#include "engine/assets/ContentChecks.h"
#include "engine/core/Exception.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/obstacles/Obstacle.h"

#include <string>

namespace game {

namespace {

void CheckObject(const std::string& file, engine::GameObject& object) {
    auto* obstacle = object.GetComponent<Obstacle>();
    if (!obstacle || object.GetComponent<engine::Rigidbody>()) return;
    throw engine::AssetException(file, engine::HierarchyPath(object),
                                 engine::TypeRegistry::NameFor(*obstacle) + ".rb",
                                 "an obstacle needs a Rigidbody on its own object to fall into "
                                 "the hole");
}

[[maybe_unused]] const bool registered = [] {
    engine::ContentChecks::AddSceneObjectCheck(CheckObject);
    return true;
}();

} // namespace

} // namespace game
