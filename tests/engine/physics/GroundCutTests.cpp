// The game's ground in miniature: a mesh collider generated from a 2D outline with a circular
// opening, boxes on it, and a trigger below that counts what fell through.
#include "engine/math/Rotation.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/scene/Destroy.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

#include <btBulletDynamicsCommon.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace engine::test {
namespace {

using ::testing::Contains;
using ::testing::Not;

std::vector<Vector2> Circle(Vector2 center, float radius, int sides) {
    std::vector<Vector2> points;
    for (int i = 0; i < sides; ++i) {
        const float angle = 2 * 3.14159265f * float(i) / float(sides);
        points.push_back(center + radius * Vector2(std::cos(angle), std::sin(angle)));
    }
    return points;
}

// Rebuilds the ground around the opening every physics step, as the hole does.
class GroundCutter final : public Component {
public:
    PolygonCollider2D* outline = nullptr;
    MeshCollider* ground = nullptr;
    Vector2 opening{0, 0};
    Vector2 velocity{0, 0}; // per step
    std::unique_ptr<Mesh> generated;

    void Cut() {
        const auto circle = Circle(opening, 1.0f, 32);
        outline->SetPathCount(2);
        outline->SetPath(1, circle);
        generated = outline->CreateMesh(true, true);
        ground->SetSharedMesh(generated.get());
    }
    void FixedUpdate() override {
        if (velocity == Vector2(0, 0)) return;
        opening += velocity;
        Cut();
    }
};

class GroundCutTest : public WorldTest {
protected:
    GroundCutTest() {
        GameObject& outlineObject = world.Create("Ground2D");
        auto& outline = outlineObject.AddComponent<PolygonCollider2D>();
        outline.SetPathCount(1);
        const std::vector<Vector2> rectangle{{-10, -10}, {-10, 10}, {10, 10}, {10, -10}};
        outline.SetPath(0, rectangle);
        // The 2D plane x-y lies on the world's ground plane x-z.
        GameObject& groundObject = world.Create("Ground");
        groundObject.transform().SetRotation(Euler(90, 0, 0));
        auto& ground = groundObject.AddComponent<MeshCollider>();
        cutter = &world.Create<GroundCutter>("Hole");
        cutter->outline = &outline;
        cutter->ground = &ground;
        cutter->Cut();

        MakeStaticBox(world, "Floor", {0, -6.5f, 0}, {30, 1, 30});
        journal = &MakeStaticBox(world, "Catcher", {0, -5, 0}, {30, 4, 30}, true)
                       .gameObject()
                       .AddComponent<TriggerJournal>();
    }

    // The ages (in contact refreshes) of the contact points the body has with anything.
    static std::vector<int> ContactAges(const Rigidbody& body) {
        btDispatcher& dispatcher = *PhysicsWorld::Current().bullet().getDispatcher();
        std::vector<int> ages;
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
            if (manifold.getBody0() != body.bulletBody() &&
                manifold.getBody1() != body.bulletBody())
                continue;
            for (int p = 0; p < manifold.getNumContacts(); ++p)
                ages.push_back(manifold.getContactPoint(p).getLifeTime());
        }
        return ages;
    }

    GroundCutter* cutter = nullptr;
    TriggerJournal* journal = nullptr;
};

TEST_F(GroundCutTest, BoxesAboveTheOpeningFallIntoTheTriggerOthersStay) {
    Rigidbody& above = MakeBox(world, "Above", {0.2f, 0.3f, -0.1f});
    Rigidbody& aside = MakeBox(world, "Aside", {4, 0.3f, 4});
    world.Step(120);

    EXPECT_LT(above.transform().position().y, -5.0f);
    EXPECT_NEAR(aside.transform().position().y, 0.25f, 0.05f);
    EXPECT_EQ(journal->Count("enter Above"), 1);
    EXPECT_GT(journal->Count("stay Above"), 10);
    EXPECT_THAT(journal->entries, Not(Contains("enter Aside")));
    EXPECT_EQ(journal->entries.front(), "enter Above");

    Destroy(above.gameObject());
    world.Step(1);
    EXPECT_EQ(journal->entries.back(), "exit Above");
    EXPECT_EQ(journal->Count("exit Above"), 1);
    world.Step(5);
    EXPECT_EQ(journal->entries.back(), "exit Above");
}

TEST_F(GroundCutTest, AMovingOpeningDropsTheBoxesItPassesUnder) {
    Rigidbody& first = MakeBox(world, "First", {3, 0.3f, 0});
    Rigidbody& second = MakeBox(world, "Second", {5, 0.3f, 0});
    Rigidbody& beyond = MakeBox(world, "Beyond", {9, 0.3f, 0});
    Rigidbody& offPath = MakeBox(world, "OffPath", {4, 0.3f, 4});
    world.Step(200); // long enough for the boxes to fall asleep
    ASSERT_TRUE(first.IsSleeping());

    cutter->velocity = {0.05f, 0};
    world.Step(150); // the opening travels from x = 0 to about x = 6
    cutter->velocity = {0, 0};
    world.Step(60);

    EXPECT_LT(first.transform().position().y, -4.0f);
    EXPECT_LT(second.transform().position().y, -4.0f);
    EXPECT_NEAR(beyond.transform().position().y, 0.25f, 0.05f);
    EXPECT_NEAR(offPath.transform().position().y, 0.25f, 0.05f);
    EXPECT_EQ(journal->Count("enter First"), 1);
    EXPECT_EQ(journal->Count("enter Second"), 1);
    EXPECT_EQ(journal->Count("enter Beyond"), 0);
}

// Boxes wholly on the flat ground touch it as a plane; these check that such contacts hold a
// box as firmly as the triangles do, also through a rebuild every step.
TEST_F(GroundCutTest, BoxesRestFlatOnTheGroundWhileItIsRebuiltEveryStep) {
    Rigidbody& single = MakeBox(world, "Single", {5, 0.3f, 5});
    Rigidbody& offset = MakeBox(world, "Offset", {-5, 0.8f, 5});
    offset.GetComponent<BoxCollider>()->SetCenter({0, -0.5f, 0}); // its shape is a compound
    std::vector<Rigidbody*> stack;
    for (int i = 0; i < 3; ++i)
        stack.push_back(&MakeBox(world, "Stack", {-5, 0.3f + 0.55f * float(i), -5}));
    cutter->velocity = {0.0f, 0.01f}; // rebuilt every step, far from the boxes
    for (int step = 0; step < 300; ++step) {
        for (Rigidbody* body : {&single, &offset, stack[0], stack[1], stack[2]}) body->WakeUp();
        world.Step(1);
    }

    EXPECT_NEAR(single.transform().position().y, 0.25f, 0.02f);
    EXPECT_NEAR(offset.transform().position().y, 0.75f, 0.02f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(stack[std::size_t(i)]->transform().position().y, 0.25f + 0.5f * float(i), 0.03f)
            << i;
        EXPECT_NEAR(stack[std::size_t(i)]->transform().position().x, -5.0f, 0.02f) << i;
    }
    for (Rigidbody* body : {&single, &offset, stack[2]}) {
        EXPECT_LT(glm::length(body->velocity()), 0.05f);
        EXPECT_GT(std::abs(glm::dot(body->rotation(), Quaternion(1, 0, 0, 0))), 0.999f)
            << "tipped over";
    }
    EXPECT_TRUE(journal->entries.empty());
    // The two lone boxes are solved in closed form; the stack's boxes touch each other.
    EXPECT_EQ(PhysicsWorld::Current().restingBodyCount(), 2);
}

// A body asleep on a static collider is not tested against it (neither moves): nothing refreshes
// its contacts with the mesh ground or a static box until something wakes it.
TEST_F(GroundCutTest, BodiesAsleepOnStaticCollidersAreNotTestedAgain) {
    MakeStaticBox(world, "Shelf", {13, 2, 0}, {2, 1, 2}); // beside the ground
    Rigidbody& onGround = MakeBox(world, "OnGround", {5, 0.3f, 5});
    Rigidbody& onShelf = MakeBox(world, "OnShelf", {13, 2.8f, 0});
    world.Step(200);
    ASSERT_TRUE(onGround.IsSleeping());
    ASSERT_TRUE(onShelf.IsSleeping());

    const std::vector<int> groundAges = ContactAges(onGround), shelfAges = ContactAges(onShelf);
    ASSERT_FALSE(groundAges.empty());
    ASSERT_FALSE(shelfAges.empty());
    world.Step(30);
    EXPECT_EQ(ContactAges(onGround), groundAges);
    EXPECT_EQ(ContactAges(onShelf), shelfAges);
    EXPECT_TRUE(onGround.IsSleeping());

    // Cutting the ground still wakes what stands on it.
    cutter->Cut();
    world.Step(1);
    EXPECT_FALSE(onGround.IsSleeping());
    EXPECT_TRUE(onShelf.IsSleeping());
}

} // namespace
} // namespace engine::test
