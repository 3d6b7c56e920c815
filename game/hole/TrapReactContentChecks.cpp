// Load-time check of the hole's trap reaction: without the forward movement it throws back, the
// first trap would fail in the middle of play, so the boot stops naming the object and field.
#include "engine/assets/ContentChecks.h"
#include "engine/core/Exception.h"
#include "engine/scene/GameObject.h"
#include "game/hole/TrapReactManager.h"

namespace game {

namespace {

void CheckObject(const std::string& file, engine::GameObject& object) {
    for (auto* react : object.GetComponents<TrapReactManager>())
        if (!react->_forwardMovement)
            throw engine::AssetException(file, engine::HierarchyPath(object),
                                         "TrapReactManager._forwardMovement",
                                         "the trap reaction needs the forward movement it throws "
                                         "back");
}

[[maybe_unused]] const bool registered = [] {
    engine::ContentChecks::AddSceneObjectCheck(CheckObject);
    return true;
}();

} // namespace

} // namespace game
