/*
 * Covers finding components on one object, down its children, up its parents and across the loaded
 * scenes. The fixture builds one small tree with an inactive branch, and the tests turn the
 * results into object names so that a single comparison checks both the selection and the order.
 */
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scenes.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct Marker : Component {};
// Deriving from Marker makes a Special answer queries for Marker too, which is why A appears twice
// in the lists below.
struct Special : Marker {};

std::vector<std::string> Names(const std::vector<Marker*>& found) {
    std::vector<std::string> names;
    for (Marker* marker : found) names.push_back(marker->name());
    return names;
}

// Root(Marker) ─ A(Marker, Special) ─ A1(Marker)
//              └ B(inactive, Marker) ─ B1(Marker)
class QueryTest : public WorldTest {
protected:
    QueryTest() {
        GameObject& rootObject = world.Create("Root");
        rootObject.AddComponent<Marker>();
        GameObject& a = world.Create("A", rootObject.transform());
        a.AddComponent<Marker>();
        a.AddComponent<Special>();
        world.Create("A1", a.transform()).AddComponent<Marker>();
        GameObject& b = world.Create("B", rootObject.transform());
        b.AddComponent<Marker>();
        world.Create("B1", b.transform()).AddComponent<Marker>();
        // Switched off last, after B1 is in place. B1 stays active in itself but counts as
        // inactive through its parent.
        b.SetActive(false);
        root = &rootObject;
        this->b1 = &b.transform().GetChild(0).gameObject();
    }
    GameObject* root;
    GameObject* b1;
};

TEST_F(QueryTest, InChildrenGoesSelfFirstThenDepthFirstAndSkipsInactiveUnlessAsked) {
    EXPECT_THAT(Names(root->GetComponentsInChildren<Marker>()),
                ElementsAre("Root", "A", "A", "A1"));
    EXPECT_THAT(Names(root->GetComponentsInChildren<Marker>(true)),
                ElementsAre("Root", "A", "A", "A1", "B", "B1"));
    EXPECT_EQ(root->GetComponentInChildren<Special>()->name(), "A");
    // Even the object the search starts from is skipped when an ancestor is inactive.
    EXPECT_EQ(b1->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_NE(b1->GetComponentInChildren<Marker>(true), nullptr);
}

TEST_F(QueryTest, InParentGoesUpFromSelf) {
    EXPECT_THAT(Names(b1->GetComponentsInParent<Marker>(true)), ElementsAre("B1", "B", "Root"));
    // B1 and B are passed over, but the walk carries on above them and still reaches the active
    // Root.
    EXPECT_THAT(Names(b1->GetComponentsInParent<Marker>()), ElementsAre("Root"));
    EXPECT_EQ(b1->GetComponentInParent<Marker>()->name(), "Root");
}

TEST_F(QueryTest, OnOneObject) {
    GameObject& a = root->transform().GetChild(0).gameObject();
    EXPECT_EQ(a.GetComponents<Marker>().size(), 2u);
    Special* special = nullptr;
    EXPECT_TRUE(a.TryGetComponent(special));
    EXPECT_FALSE(root->TryGetComponent(special));
    // The failed lookup cleared the pointer, which still held A's component from the line before.
    EXPECT_EQ(special, nullptr);
    EXPECT_EQ(a.GetComponent<Transform>(), &a.transform());
}

TEST_F(QueryTest, FindObjectsByTypeWalksTheScenesInHierarchyOrder) {
    GameObject& kept = world.Create("Kept");
    kept.AddComponent<Marker>();
    // Kept was created before Last but is listed after it: this call moves it to the scene for
    // kept objects, which is searched last.
    DontDestroyOnLoad(kept);
    world.Create("Last").AddComponent<Marker>();
    EXPECT_THAT(Names(FindObjectsByType<Marker>()),
                ElementsAre("Root", "A", "A", "A1", "Last", "Kept"));
    EXPECT_THAT(Names(FindObjectsByType<Marker>(true)),
                ElementsAre("Root", "A", "A", "A1", "B", "B1", "Last", "Kept"));
    EXPECT_EQ(FindFirstObjectByType<Special>()->name(), "A");
    EXPECT_THAT(FindObjectsByType<Special>().size(), 1u);
}

} // namespace
} // namespace engine::test
