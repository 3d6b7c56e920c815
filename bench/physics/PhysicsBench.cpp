// The ground of the game: a 40 × 200 outline with a 32-sided opening, rebuilt into a mesh
// collider every step, and rows of boxes resting on it.
#include "engine/loop/Runtime.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace engine;

struct Ground {
    PolygonCollider2D* outline = nullptr;
    MeshCollider* collider = nullptr;
    std::unique_ptr<Mesh> mesh;
    std::vector<Vector2> circle;
    float x = 0;

    Ground() {
        GameObject& outlineObject = GameObject::Create("Ground2D");
        outline = &outlineObject.AddComponent<PolygonCollider2D>();
        outline->SetPathCount(2);
        const std::vector<Vector2> rectangle{{-20, -100}, {-20, 100}, {20, 100}, {20, -100}};
        outline->SetPath(0, rectangle);
        GameObject& groundObject = GameObject::Create("Ground");
        groundObject.transform().SetRotation(Euler(90, 0, 0));
        collider = &groundObject.AddComponent<MeshCollider>();
        circle.resize(32);
        Rebuild();
    }

    // The opening sweeps back and forth across the outline's width.
    void Rebuild() {
        x = x > 15 ? -15 : x + 0.05f;
        for (int i = 0; i < 32; ++i) {
            const float angle = 2 * 3.14159265f * float(i) / 32.0f;
            circle[std::size_t(i)] =
                Vector2(x + 1.5f * std::cos(angle), -90 + 1.5f * std::sin(angle));
        }
        outline->SetPath(1, circle);
        std::unique_ptr<Mesh> next = outline->CreateMesh(true, true);
        collider->SetSharedMesh(next.get());
        mesh = std::move(next);
    }
};

void BM_RebuildGround(benchmark::State& state) {
    Runtime runtime;
    Ground ground;
    for (auto _ : state) ground.Rebuild();
    state.counters["triangles"] = double(ground.mesh->triangles().size() / 3);
    // How many triangles' boxes a 0.8 box of the rows overlaps on average: each is one
    // box-triangle test per step.
    const auto& v = ground.mesh->vertices();
    const auto& t = ground.mesh->triangles();
    double overlaps = 0;
    int boxes = 0;
    for (int row = 0; row < 100; ++row)
        for (int column = 0; column < 20; ++column, ++boxes) {
            const Vector2 c(-19 + 2.0f * float(column), -80 + 1.5f * float(row));
            for (std::size_t i = 0; i < t.size(); i += 3) {
                Vector2 lo(1e9f), hi(-1e9f);
                for (int k = 0; k < 3; ++k) {
                    const Vector2 p(v[t[i + k]].x, v[t[i + k]].y);
                    lo = glm::min(lo, p);
                    hi = glm::max(hi, p);
                }
                overlaps += c.x + 0.45f > lo.x && c.x - 0.45f < hi.x && c.y + 0.45f > lo.y &&
                            c.y - 0.45f < hi.y;
            }
        }
    state.counters["trianglesPerBox"] = overlaps / boxes;
}
BENCHMARK(BM_RebuildGround)->Unit(benchmark::kMicrosecond);

// 2,000 boxes side by side (20 across, 100 along), settled first. At the default pitch the 0.8
// boxes have gaps between them, so only box-ground pairs exist.
std::vector<Rigidbody*> MakeRows(float across = 2.0f, float along = 1.5f) {
    std::vector<Rigidbody*> bodies;
    for (int row = 0; row < 100; ++row)
        for (int column = 0; column < 20; ++column) {
            GameObject& box = GameObject::Create("Battery");
            box.transform().SetPosition(
                Vector3(-19 + across * float(column), 0.4f, -80 + along * float(row)));
            box.AddComponent<BoxCollider>().SetSize(Vector3(0.8f));
            bodies.push_back(&box.AddComponent<Rigidbody>());
        }
    return bodies;
}

// Lets the boxes settle, then times steps with every box woken before each (kept awake).
void StepSettledBoxesAwake(benchmark::State& state, const std::vector<Rigidbody*>& bodies) {
    PhysicsWorld& world = PhysicsWorld::Current();
    for (int i = 0; i < 50; ++i) world.Simulate(0.02f);
    for (auto _ : state) {
        state.PauseTiming();
        for (Rigidbody* body : bodies) body->WakeUp();
        state.ResumeTiming();
        world.Simulate(0.02f);
        world.DispatchTriggers();
    }
    state.counters["bodies"] = double(world.bodyCount());
    state.counters["solvedDirectly"] = double(world.restingBodyCount());
}

void BM_StepRestingBoxes(benchmark::State& state) {
    Runtime runtime;
    Ground ground;
    const float across[] = {2.0f, 0.81f, 0.8f}, along[] = {1.5f, 0.81f, 0.8f};
    StepSettledBoxesAwake(state, MakeRows(across[state.range(0)], along[state.range(0)]));
}
// Argument 1 packs the boxes 0.01 apart, so that each pair of neighbours has a manifold (within
// its contact distance); argument 2 packs them face to face, so that neighbours touch.
BENCHMARK(BM_StepRestingBoxes)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The game's step: the ground is rebuilt (which wakes every box on it), then simulated.
void BM_StepWithRebuiltGround(benchmark::State& state) {
    Runtime runtime;
    Ground ground;
    const std::vector<Rigidbody*> bodies = MakeRows();
    PhysicsWorld& world = PhysicsWorld::Current();
    for (int i = 0; i < 50; ++i) world.Simulate(0.02f);
    for (auto _ : state) {
        ground.Rebuild();
        world.Simulate(0.02f);
        world.DispatchTriggers();
    }
}
BENCHMARK(BM_StepWithRebuiltGround)->Unit(benchmark::kMillisecond);

// For comparison: the same boxes on a plain box floor (no triangles).
void BM_StepRestingBoxesOnABox(benchmark::State& state) {
    Runtime runtime;
    GameObject& floor = GameObject::Create("Floor");
    floor.transform().SetPosition(Vector3(0, -0.5f, 0));
    floor.AddComponent<BoxCollider>().SetSize(Vector3(40, 1, 200));
    StepSettledBoxesAwake(state, MakeRows());
}
BENCHMARK(BM_StepRestingBoxesOnABox)->Unit(benchmark::kMillisecond);

} // namespace
