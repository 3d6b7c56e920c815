/*
 * Builds a physics scene of batteries standing on a flat ground and drives a hole along it, one
 * fixed step at a time. The constructor makes the outline, the ground, the hole and then the
 * batteries, and the stepping code relies on those stored pointers. A step moves the hole and
 * recuts the ground under it, puts fallen batteries back on their spots, simulates, then
 * dispatches the triggers. The hole's current position is shared state: the recut sets it, and the
 * return of batteries reads it to keep clear of the opening.
 */
#include "bench/physics/BatteryField.h"

#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/hole/Magnet.h"
#include "game/obstacles/Battery.h"

#include <algorithm>
#include <cmath>

namespace bench {

using namespace engine;

namespace {

constexpr float kStep = 0.02f;
constexpr float kOpeningRadius = 1.5f;
constexpr float kFirstRow = -80;

// Hole.template.json: a kinematic body with the hole's sphere, and its trigger children.
GameObject& MakeHole() {
    GameObject& hole = GameObject::Create("Hole");
    auto& sphere = hole.AddComponent<SphereCollider>();
    sphere.SetIsTrigger(true);
    sphere.SetRadius(kOpeningRadius);
    hole.AddComponent<Rigidbody>().SetIsKinematic(true);

    GameObject& magnet = GameObject::Create("Magnet", hole.transform());
    magnet.transform().SetLocalPosition({0, 0.3f, 0});
    auto& pull = magnet.AddComponent<SphereCollider>();
    pull.SetIsTrigger(true);
    pull.SetRadius(2.3f);
    magnet.AddComponent<game::Magnet>().magnetForce = 0.12f;

    GameObject& changer = GameObject::Create("LayerChanger", hole.transform());
    changer.transform().SetLocalPosition({0, -1, 0});
    // Centred 1 below the hole and 1 high, it spans 1.5 to 0.5 below ground level; its width of
    // 3.2 just exceeds the opening's diameter of 3.
    auto& changerBox = changer.AddComponent<BoxCollider>();
    changerBox.SetIsTrigger(true);
    changerBox.SetSize({3.2f, 1, 3.2f});

    GameObject& collector = GameObject::Create("Collector", hole.transform());
    collector.transform().SetLocalPosition({0, -1, 0});
    auto& collectorBox = collector.AddComponent<BoxCollider>();
    collectorBox.SetIsTrigger(true);
    collectorBox.SetSize({3.2f, 1.2f, 3.8f});
    auto& collectorBody = collector.AddComponent<Rigidbody>();
    collectorBody.SetIsKinematic(true);
    collectorBody.SetUseGravity(false);
    return hole;
}

// Battery.template.json's physics: the box, its centre, the body (mass 1, default drags).
Rigidbody& MakeBattery(Vector3 spot) {
    GameObject& battery = GameObject::Create("Battery");
    battery.transform().SetPosition(spot);
    auto& box = battery.AddComponent<BoxCollider>();
    box.SetSize({0.55f, 0.8f, 0.55f});
    // Half the height of 0.8, so the box's bottom lies at the object's origin and a battery placed
    // at y 0 stands on the ground.
    box.SetCenter({0, 0.4f, 0});
    auto& body = battery.AddComponent<Rigidbody>();
    body.SetMass(1);
    battery.AddComponent<game::Battery>();
    return body;
}

} // namespace

BatteryField::BatteryField(Layout layout, int count) {
    GameObject& outlineObject = GameObject::Create("GroundOutline");
    _outline = &outlineObject.AddComponent<PolygonCollider2D>();
    _outline->SetPathCount(2);
    const std::vector<Vector2> rectangle{{-20, -100}, {-20, 100}, {20, 100}, {20, -100}};
    _outline->SetPath(0, rectangle);
    GameObject& groundObject = GameObject::Create("Ground");
    // Turns the outline's flat x/y plane into the world's x/z plane, so the hole's xz position can
    // be used directly as outline coordinates.
    groundObject.transform().SetRotation(Euler(90, 0, 0));
    _ground = &groundObject.AddComponent<MeshCollider>();

    const int lines = 20;
    // 0.55 equals the battery box's depth, so consecutive rows touch; 1.25 leaves gaps of 0.7.
    const float along = layout == Layout::Touching ? 0.55f : 1.25f;
    // With 500 touching batteries there are 25 rows, so the path ends at -80 + 0.55 * 24 = -66.8.
    // The minimum of 1 keeps the path from having no length when there is one row or none.
    _pathEnd = kFirstRow + along * float(std::max(count / lines - 1, 1));
    _hole = &MakeHole();
    // Needs the outline, ground and hole set above, and cuts the first opening before any battery
    // is placed.
    MoveHoleTo({0, kFirstRow});

    for (int i = 0; i < count; ++i) {
        // Battery 45 is in column 5 of row 2: x is -9, and z is -78.9 when touching.
        const Vector3 spot(-19 + 2.0f * float(i % lines), 0, kFirstRow + along * float(i / lines));
        _spots.push_back(spot);
        _batteries.push_back(&MakeBattery(spot));
    }
}

void BatteryField::MoveHoleTo(Vector2 xz) {
    _holeAt = xz;
    _hole->transform().SetPosition({xz.x, 0, xz.y});
    // As OnChangePosition::Cut: the template's opening placed at the hole, path 1 of the ground
    // outline, the mesh rebuilt in place and handed to the collider.
    constexpr int sides = 32;
    _opening.resize(sides);
    for (int i = 0; i < sides; ++i) {
        const float angle = 2 * 3.14159265f * float(i) / float(sides);
        _opening[std::size_t(i)] = xz + kOpeningRadius * Vector2(std::cos(angle), std::sin(angle));
    }
    _outline->SetPath(1, _opening);
    _outline->CreateMesh(true, true, _mesh);
    _ground->SetSharedMesh(&_mesh);
}

Vector2 BatteryField::NextOnPath() {
    // Speed 7 over a step of 0.02 advances the hole 0.14 per call.
    _travelled += 7 * kStep;
    float z = kFirstRow + _travelled;
    if (z > _pathEnd) {
        _travelled = 0;
        z = kFirstRow;
    }
    return {15 * std::sin(_travelled * 0.08f), z};
}

void BatteryField::ReturnFallen() {
    for (std::size_t i = 0; i < _batteries.size(); ++i) {
        Rigidbody& battery = *_batteries[i];
        if (battery.position().y > -3) continue;
        const Vector3 spot = _spots[i];
        const Vector2 away = Vector2(spot.x, spot.z) - _holeAt;
        // Leaves a battery down while the hole is within 2.5 of its spot, beyond both the
        // opening's 1.5 and the magnet's 2.3, or it could drop straight in again. A later step
        // retries.
        if (away.x * away.x + away.y * away.y < 2.5f * 2.5f) continue;
        battery.transform().SetPositionAndRotation(spot, Quaternion(1, 0, 0, 0));
        // Without clearing both velocities the battery would arrive on its spot still falling and
        // spinning.
        battery.SetVelocity(Vector3(0.0f));
        battery.SetAngularVelocity(Vector3(0.0f));
    }
}

void BatteryField::Step() {
    MoveHoleTo(NextOnPath());
    ReturnFallen();
    PhysicsWorld& world = PhysicsWorld::Current();
    world.Simulate(kStep);
    world.DispatchTriggers();
}

int BatteryField::SleepingCount() const {
    int sleeping = 0;
    for (const Rigidbody* battery : _batteries) sleeping += battery->IsSleeping();
    return sleeping;
}

} // namespace bench
