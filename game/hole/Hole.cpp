#include "game/hole/Hole.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/MethodRegistry.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/GameRegistration.h"
#include "game/hole/InputManager.h"
#include "game/hole/RetunTrigger.h"
#include "game/hole/WallCollider.h"

namespace game {

namespace {
// Lower bound first, then the upper one: with a negative extent the lower bound wins instead of
// the order of the bounds being undefined.
float Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}
} // namespace

void Hole::RestrictLeft() { SetLimits({-2.75f, 1}, {1.25f, 4.2f}); }

void Hole::RestrictRight() { SetLimits({2.75f, 1}, {1.25f, 4.2f}); }

void Hole::ReturnRestrictions() { SetLimits({0, 1}, {3.4f, 4.2f}); }

void Hole::SetLimits(engine::Vector2 newCenter, engine::Vector2 newExtent) {
    center = newCenter;
    extent = newExtent;
}

void Hole::Awake() {
    transform().SetLocalPosition(engine::Vector3(0));
    rb = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
}

void Hole::Update() {
    engine::Transform& self = transform();
    const engine::Vector3 local = self.localPosition();
    const float x =
        Clamp(local.x + InputManager::horizontal, center.x - extent.x, center.x + extent.x);
    const float z = Clamp(local.z, center.y - extent.y, center.y + extent.y);
    // Written only when it moves: every write marks the transform changed, and a changed hole
    // has the ground cut again in the next physics step.
    if (x != local.x || z != local.z) self.SetLocalPosition({x, local.y, z});
}

void Hole::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& touched = other.gameObject();
    if (touched.GetComponent<RetunTrigger>()) ReturnRestrictions();
    if (touched.GetComponent<WallCollider>()) {
        engine::Transform& self = transform();
        engine::Vector3 local = self.localPosition();
        local.x += local.x >= 0 ? kWallPush : -kWallPush;
        self.SetLocalPosition(local);
    }
}

void Hole::Reflect(engine::Reflector& r) {
    r.Field("center", center);
    r.Field("extent", extent);
    r.Field("rb", rb);
}

} // namespace game

GAME_REGISTER_COMPONENT(game::Hole);
ENGINE_REGISTER_METHOD(game::Hole, ReturnRestrictions);
