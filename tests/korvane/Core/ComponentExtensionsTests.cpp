/*
 * Builds small object trees and checks the lookups that fill a component field from an object or
 * its descendants, and the matrix made from a transform. A lookup runs when the field is null or
 * the list is empty; one that is already filled comes back as it was, even if another object is
 * passed.
 */
#include "engine/math/Matrix.h"
#include "engine/math/Rotation.h"
#include "korvane/Core/ComponentExtensions.h"
#include "tests/support/Near.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace korvane::Core;
using engine::Vector3;
using engine::test::Near;

struct Marker : engine::Component {};

using ComponentExtTest = engine::test::WorldTest;

TEST_F(ComponentExtTest, CacheFillsAnEmptyFieldAndKeepsAFilledOne) {
    engine::GameObject& owner = world.Create("Owner");
    Marker& own = owner.AddComponent<Marker>();
    Marker& other = world.Create<Marker>("Other");

    Marker* field = nullptr;
    EXPECT_EQ(ComponentExt::Cache(field, owner.transform()), &own);
    // The field already points to own, so the Marker on Other is not taken.
    EXPECT_EQ(ComponentExt::Cache(field, other.gameObject()), &own);

    Marker* missing = nullptr;
    EXPECT_EQ(ComponentExt::Cache(missing, world.Create("Bare")), nullptr);
}

TEST_F(ComponentExtTest, CacheInChildrensSearchesDescendantsAndTheListFormTakesInactiveOnes) {
    engine::GameObject& root = world.Create("Root");
    engine::GameObject& active = world.Create("Active", root.transform());
    engine::GameObject& inactive = world.Create("Inactive", root.transform());
    Marker& first = active.AddComponent<Marker>();
    Marker& hidden = inactive.AddComponent<Marker>();
    inactive.SetActive(false);

    Marker* field = nullptr;
    EXPECT_EQ(ComponentExt::CacheInChildrens(field, root), &first);

    std::vector<Marker*> all;
    EXPECT_EQ(ComponentExt::CacheInChildrens(all, root), (std::vector<Marker*>{&first, &hidden}));
    // One entry is enough for the list to count as filled: first is not added, although it is
    // under root.
    std::vector<Marker*> cached{&hidden};
    EXPECT_EQ(ComponentExt::CacheInChildrens(cached, root.transform()),
              std::vector<Marker*>{&hidden});
}

TEST_F(ComponentExtTest, TRSMatrixUsesTheWorldPlacementAndLossyScale) {
    engine::GameObject& parent = world.Create("Parent");
    // With this parent the child sits at (1, 0, 2) in the world with a scale of 2. Its point (0,
    // 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and moved to (3, 0, 2).
    parent.transform().SetLocalScale({2, 2, 2});
    parent.transform().SetPosition({1, 0, 0});
    engine::GameObject& child = world.Create("Child", parent.transform());
    child.transform().SetLocalPosition({0, 0, 1});
    child.transform().SetLocalRotation(engine::Euler(0, 90, 0));

    const engine::Matrix4x4 m = ComponentExt::GetTRSMatrix(child.transform());
    EXPECT_TRUE(Near(child.transform().position(), engine::MultiplyPoint3x4(m, Vector3(0))));
    EXPECT_TRUE(Near(child.transform().TransformPoint({0, 0, 1}),
                     engine::MultiplyPoint3x4(m, Vector3(0, 0, 1))));
}

} // namespace
