/*
 * Checks the arithmetic and the bookkeeping of transforms: composing and inverting poses, changing
 * parents, sibling order, change tracking and the scene an object belongs to. Most numeric cases
 * share a parent that is moved, turned and scaled at once, so a wrong order of these operations
 * gives a visibly different result. Positions and directions are compared with a tolerance, while
 * hierarchy links are compared by address.
 */
#include "engine/core/LogCapture.h"
#include "engine/math/Matrix.h"
#include "engine/math/Rotation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scenes.h"
#include "tests/support/Near.h"
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine::test {
namespace {

using ::testing::ElementsAre;

class TransformTest : public JournalFixture, public WorldTest {
protected:
    // A parent at (10, 0, 0), turned 90° about y (forward becomes +x) and scaled by 2.
    Transform& MakeParent() {
        Transform& parent = world.Create("Parent").transform();
        parent.SetPosition({10, 0, 0});
        parent.SetRotation(Euler(0, 90, 0));
        parent.SetLocalScale({2, 2, 2});
        return parent;
    }
};

TEST_F(TransformTest, WorldValuesComposeParentPositionRotationAndScale) {
    Transform& parent = MakeParent();
    Transform& child = world.Create("Child", parent).transform();
    child.SetLocalPosition({0, 0, 1});
    child.SetLocalRotation(Euler(0, 90, 0));
    child.SetLocalScale({1, 3, 1});

    // The local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and then moved by the
    // parent's position to (12, 0, 0).
    EXPECT_TRUE(Near(Vector3(12, 0, 0), child.position()));
    EXPECT_TRUE(SameRotation(Euler(0, 180, 0), child.rotation()));
    EXPECT_TRUE(Near(Vector3(2, 6, 2), child.lossyScale()));
    EXPECT_TRUE(Near(Vector3(0, 0, -1), child.forward()));
    EXPECT_TRUE(Near(Vector3(0, 180, 0), child.eulerAngles()));
    EXPECT_TRUE(Near(Vector3(14, 0, 0), parent.TransformPoint({0, 0, 2})));
    EXPECT_TRUE(Near(Vector3(0, 0, 2), parent.InverseTransformPoint({14, 0, 0})));
    // A direction is only turned, so its length stays 1. A vector, on the next line, is turned and
    // scaled, and neither takes the parent's position.
    EXPECT_TRUE(Near(Vector3(1, 0, 0), parent.TransformDirection({0, 0, 1})));
    EXPECT_TRUE(Near(Vector3(2, 0, 0), parent.TransformVector({0, 0, 1})));

    child.SetPosition({10, 4, 0}); // world setters go through the parent's inverse
    // From the parent the target is (0, 4, 0) away; the turn about y leaves that alone and the
    // scale of 2 halves it.
    EXPECT_TRUE(Near(Vector3(0, 2, 0), child.localPosition()));
    EXPECT_TRUE(Near(Vector3(10, 4, 0), MultiplyPoint3x4(child.localToWorldMatrix(), {0, 0, 0})));
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalValues) {
    Transform& parent = MakeParent();
    Transform& kept = world.Create("Kept").transform();
    kept.SetPosition({10, 0, 4});
    kept.SetParent(&parent); // worldPositionStays
    EXPECT_TRUE(Near(Vector3(10, 0, 4), kept.position()));
    // The world offset is (0, 0, 4). Undoing the turn gives (-4, 0, 0) and undoing the scale gives
    // (-2, 0, 0). The local scale becomes 0.5 for the same reason.
    EXPECT_TRUE(Near(Vector3(-2, 0, 0), kept.localPosition()));
    EXPECT_TRUE(Near(Vector3(0.5f, 0.5f, 0.5f), kept.localScale()));
    EXPECT_TRUE(SameRotation(QuaternionIdentity(), kept.rotation()));

    Transform& local = world.Create("Local").transform();
    local.SetPosition({0, 0, 1});
    // With false the local values stay as they are, so the object jumps from (0, 0, 1) to (12, 0,
    // 0) in the world.
    local.SetParent(&parent, false);
    EXPECT_TRUE(Near(Vector3(0, 0, 1), local.localPosition()));
    EXPECT_TRUE(Near(Vector3(12, 0, 0), local.position()));

    kept.SetParent(nullptr);
    EXPECT_TRUE(Near(Vector3(10, 0, 4), kept.position()));
    EXPECT_EQ(kept.parent(), nullptr);
}

TEST_F(TransformTest, HierarchyOrderFindAndSiblingIndices) {
    Transform& root = world.Create("Root").transform();
    Transform& a = world.Create("A", root).transform();
    Transform& b = world.Create("B", root).transform();
    Transform& deep = world.Create("Deep", a).transform();
    EXPECT_EQ(root.childCount(), 2);
    EXPECT_EQ(&root.GetChild(1), &b);
    // Valid indices run from 0 to childCount() - 1, so 2 is the first one out of range.
    EXPECT_THROW(root.GetChild(2), ArgumentOutOfRangeException);
    EXPECT_EQ(root.Find("A/Deep"), &deep);
    EXPECT_EQ(root.Find("B/Deep"), nullptr);
    EXPECT_EQ(&deep.root(), &root);
    EXPECT_TRUE(deep.IsChildOf(root));
    EXPECT_FALSE(root.IsChildOf(deep));

    b.SetSiblingIndex(0);
    EXPECT_EQ(&root.GetChild(0), &b);
    // Putting B in front pushes A from index 0 to 1.
    EXPECT_EQ(a.GetSiblingIndex(), 1);
}

TEST_F(TransformTest, RefusesToBecomeItsOwnDescendant) {
    LogCapture log;
    Transform& root = world.Create("Root").transform();
    Transform& child = world.Create("Child", root).transform();
    // Accepting this would close a loop in which neither object has a root, so the call must leave
    // both links untouched.
    root.SetParent(&child);
    EXPECT_EQ(root.parent(), nullptr);
    EXPECT_EQ(child.parent(), &root);
    EXPECT_TRUE(log.Contains(
        LogType::Error,
        "Can't make 'Child' the parent of 'Root': it is inside that object's own hierarchy."));
}

TEST_F(TransformTest, ReparentingNotifiesTheObjectAndBothParents) {
    GameObject& oldParent = world.Create("Old");
    GameObject& newParent = world.Create("New");
    GameObject& child = world.Create("Child", oldParent.transform());
    for (GameObject* object : {&oldParent, &newParent, &child})
        object->AddComponent<Probe>(journal);
    // Drops the Awake and OnEnable entries from adding the probes, leaving just the notifications
    // of the move.
    journal.clear();
    child.transform().SetParent(&newParent.transform());
    EXPECT_THAT(journal, ElementsAre("Child.BeforeParentChanged", "Child.ParentChanged",
                                     "Old.ChildrenChanged", "New.ChildrenChanged"));
}

TEST_F(TransformTest, ChangeFlagCoversAncestorsMoves) {
    Transform& parent = world.Create("Parent").transform();
    Transform& child = world.Create("Child", parent).transform();
    child.SetHasChanged(false);
    // Read after the flag is reset, so whatever rises from here on comes from the parent's move
    // alone; the child's local values aren't touched.
    const auto version = child.changeVersion();
    parent.Translate({0, 1, 0});
    EXPECT_TRUE(child.hasChanged());
    EXPECT_GT(child.changeVersion(), version);
    EXPECT_TRUE(Near(Vector3(0, 1, 0), child.position()));
}

TEST_F(TransformTest, TranslateRotateAndLookAt) {
    Transform& t = world.Create("T").transform();
    t.SetRotation(Euler(0, 90, 0));
    t.Translate({0, 0, 1}); // along its own forward, +x
    EXPECT_TRUE(Near(Vector3(1, 0, 0), t.position()));
    t.Translate({0, 0, 1}, Space::World);
    EXPECT_TRUE(Near(Vector3(1, 0, 1), t.position()));
    t.Rotate({0, 90, 0});
    // Two quarter turns about y make a half turn, so forward is now -z.
    EXPECT_TRUE(Near(Vector3(0, 0, -1), t.forward()));
    // The target is straight above (1, 0, 1), so the direction is parallel to the y axis, the
    // special case in which world up can't settle the roll.
    t.LookAt(Vector3(1, 5, 1));
    EXPECT_TRUE(Near(Vector3(0, 1, 0), t.forward()));
}

TEST_F(TransformTest, AChildJoinsItsParentsScene) {
    GameObject& child = world.Create("Child"); // into the first, untitled scene
    GameObject& grandChild = world.Create("GrandChild", child.transform());
    world.AddScene("Other.scene.json");
    Scene other = Scenes::LoadSceneImmediate("Other.scene.json", LoadSceneMode::Additive);
    GameObject& parent = GameObject::Create("Parent", other);
    // Guards the setup: if the child already were in the other scene, the checks below would pass
    // without any move.
    ASSERT_NE(child.scene(), other);
    child.transform().SetParent(&parent.transform());
    EXPECT_EQ(child.scene(), other);
    EXPECT_EQ(grandChild.scene(), other);
}

} // namespace
} // namespace engine::test
