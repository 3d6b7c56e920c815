/*
 * Builds a small playable scene for tests that need real physics around the hole. The constructor
 * makes two 2D outlines and a mesh collider, hangs the hole and its layer changer under a carrier,
 * and hands the outlines and the mesh collider to OnChangePosition, through which the ground gets
 * its cut. A test then adds batteries with PlaceBattery, moves the carrier or the hole, steps the
 * world it passed in, and reads the outcome through the public pointers.
 */
#pragma once
// The hole as a level builds it, in miniature: a carrier with the hole (trigger, kinematic
// body, steering, ground cut), the layer changer below the opening, and a flat ground whose
// 2D outline is cut by a circular opening of radius 1. The ground lies in the world's x-z plane.
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Transform.h"
#include "game/hole/Hole.h"
#include "game/hole/HoleLayerChanger.h"
#include "game/hole/OnChangePosition.h"
#include "game/obstacles/Battery.h"
#include "korvane/Tweening/TweenEngines.h"
#include "tests/support/TestWorld.h"

#include <cmath>
#include <string>
#include <vector>

namespace game::test {

// The points run counter-clockwise from (radius, 0) and the first is not repeated at the end: 32
// sides give steps of 11.25 degrees, the last point lying at 348.75. With zero sides the result is
// empty.
inline std::vector<engine::Vector2> Circle(float radius, int sides) {
    std::vector<engine::Vector2> points;
    for (int i = 0; i < sides; ++i) {
        const float angle = 2 * 3.14159265f * float(i) / float(sides);
        points.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
    }
    return points;
}

struct HoleRig {
    explicit HoleRig(engine::test::World& run) : world(run) {
        korvane::Tweening::TweenEngines::InitRuntimeEngines();
        groundOutline = &world.Create("Ground2D").AddComponent<engine::PolygonCollider2D>();
        groundOutline->SetPathCount(1);
        // The second coordinate stands for world z, so the ground reaches from -10 to 30 along the
        // track and from -10 to 10 across it.
        const std::vector<engine::Vector2> rectangle{{-10, -10}, {-10, 30}, {10, 30}, {10, -10}};
        groundOutline->SetPath(0, rectangle);
        openingOutline = &world.Create("Opening2D").AddComponent<engine::PolygonCollider2D>();
        openingOutline->SetPathCount(1);
        openingOutline->SetPath(0, Circle(1, 32));
        engine::GameObject& groundObject = world.Create("Ground");
        // A quarter turn about x carries local y onto world z, which lays a mesh made in the
        // outline's plane flat.
        groundObject.transform().SetRotation(engine::Euler(90, 0, 0));
        ground = &groundObject.AddComponent<engine::MeshCollider>();

        carrier = &world.Create("Carrier");
        engine::GameObject& holeObject = world.Create("Hole", carrier->transform());
        holeObject.AddComponent<engine::SphereCollider>().SetIsTrigger(true);
        holeObject.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        hole = &holeObject.AddComponent<Hole>();
        hole->ReturnRestrictions();
        cut = &holeObject.AddComponent<OnChangePosition>();
        cut->HoleCollider2D = engine::Ref<engine::PolygonCollider2D>(openingOutline);
        cut->Ground2DCollider = engine::Ref<engine::PolygonCollider2D>(groundOutline);
        cut->GeneratedMeshCollider = engine::Ref<engine::MeshCollider>(ground);

        engine::GameObject& changerObject = world.Create("LayerChanger", holeObject.transform());
        // With a height of 1 around -2, the catcher spans 2.5 to 1.5 below the hole, and its 2 by
        // 2 base matches the opening's diameter. As a child of the hole it follows every move and
        // scale.
        changerObject.transform().SetLocalPosition({0, -2, 0});
        auto& catcher = changerObject.AddComponent<engine::BoxCollider>();
        catcher.SetSize({2, 1, 2});
        catcher.SetIsTrigger(true);
        changer = &changerObject.AddComponent<HoleLayerChanger>();
    }

    // A battery standing on the ground at (x, z).
    Battery& PlaceBattery(const std::string& name, float x, float z) {
        engine::GameObject& object = world.Create(name);
        // The box is 0.5 high, so its underside starts 0.05 above the ground and it comes to rest
        // with its centre at 0.25.
        object.transform().SetPosition({x, 0.3f, z});
        object.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(0.5f));
        object.AddComponent<engine::Rigidbody>();
        return object.AddComponent<Battery>();
    }

    // Borrowed, so the world must outlive the rig; the rig deletes nothing the pointers below
    // refer to.
    engine::test::World& world;
    engine::PolygonCollider2D* groundOutline = nullptr;
    engine::PolygonCollider2D* openingOutline = nullptr;
    engine::MeshCollider* ground = nullptr;
    engine::GameObject* carrier = nullptr;
    Hole* hole = nullptr;
    OnChangePosition* cut = nullptr;
    HoleLayerChanger* changer = nullptr;
};

} // namespace game::test
