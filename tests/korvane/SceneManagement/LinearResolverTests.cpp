/*
 * Pins down how a graph of connected scene handles is read as a linear order of levels. The tests
 * build small graphs in memory with GraphBuilder, hand them to a LinearResolver, and check the
 * walk from the entry, the steps to the next and previous level, and lookups by GUID and scene
 * path. Walk and PathOf reduce the results to scene paths, so expectations read as text. Further
 * tests cover duplicate nodes in the graph, typed properties on a handle, and the selector that
 * offers a resolver for a manager's graph.
 */
#include "engine/core/Exception.h"
#include "engine/core/LogCapture.h"
#include "korvane/SceneManagement/DefaultWorldGraphSelector.h"
#include "korvane/SceneManagement/LinearResolver.h"
#include "korvane/SceneManagement/WorldGraphManager.h"
#include "tests/korvane/SceneManagement/GraphFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace korvane::SceneManagement;
using korvane::SceneManagement::test::GraphBuilder;
using ::testing::ElementsAre;

namespace {

// The limit is what ends an infinite walk over a loop. It is compared after each path is added, so
// it must be at least 1; a limit of 5 on the loop L1, L2 gives L1, L2, L1, L2, L1.
std::vector<std::string> Walk(const LinearResolver& resolver, bool infinite = false,
                              std::size_t limit = 10) {
    std::vector<std::string> paths;
    for (SceneHandle* handle : resolver.CollectScenes(infinite)) {
        paths.push_back(handle->Path());
        if (paths.size() == limit) break;
    }
    return paths;
}

// The handle is read just when the result converts to true; a failed result becomes "Fail", which
// no scene in these tests is called.
std::string PathOf(const WorldGraphResolver::ResolveResult& result) {
    return result ? result.connectedHandle->Path() : "Fail";
}

class LinearResolverTest : public ::testing::Test {
protected:
    // Must stay the first member: the references below are initialised from it, and members are
    // initialised in declaration order.
    GraphBuilder build;
    SceneHandle& l1 = build.Handle("L1");
    SceneHandle& l2 = build.Handle("L2");
    SceneHandle& l3 = build.Handle("L3");
};

TEST_F(LinearResolverTest, ChainWalksOnceAndEndsWithoutNextOrPrevious) {
    LinearResolver resolver(build.Chain({&l1, &l2, &l3}));
    EXPECT_THAT(Walk(resolver), ElementsAre("L1", "L2", "L3"));
    EXPECT_THAT(Walk(resolver, true), ElementsAre("L1", "L2", "L3"))
        << "a chain ends even when infinite";
    EXPECT_EQ(PathOf(resolver.ResolveNext(&l1)), "L2");
    EXPECT_EQ(PathOf(resolver.ResolveNext(&l3)), "Fail");
    EXPECT_EQ(PathOf(resolver.ResolvePrevious(&l1)), "Fail");
    EXPECT_EQ(PathOf(resolver.ResolvePrevious(&l3)), "L2");

    // Results are told from the side of the handle asked about: ownPassage belongs to it,
    // connectedPassage to the handle found. Both lookups here follow a connection forwards or
    // backwards, so for the previous of L3 the connection from L2 to L3 is read in reverse.
    auto next = resolver.ResolveNext(&l2);
    EXPECT_EQ(next.ownPassage, GraphBuilder::PassageOf(l2));
    EXPECT_EQ(next.connectedPassage, GraphBuilder::PassageOf(l3));
    auto previous = resolver.ResolvePrevious(&l3);
    EXPECT_EQ(previous.ownPassage, GraphBuilder::PassageOf(l3))
        << "own side is the connection's target";
    EXPECT_EQ(previous.connectedPassage, GraphBuilder::PassageOf(l2));
}

TEST_F(LinearResolverTest, LoopStopsAtTheEntryUnlessInfinite) {
    // The second argument closes the chain, adding a connection from L2 back to L1.
    LinearResolver resolver(build.Chain({&l1, &l2}, true));
    EXPECT_THAT(Walk(resolver), ElementsAre("L1", "L2"));
    EXPECT_THAT(Walk(resolver, true, 5), ElementsAre("L1", "L2", "L1", "L2", "L1"));
    EXPECT_EQ(PathOf(resolver.ResolveNext(&l2)), "L1");
    EXPECT_EQ(PathOf(resolver.ResolvePrevious(&l1)), "L2");
}

TEST_F(LinearResolverTest, SelfConnectedEntryWalksTwice) {
    // A finite walk over the loop of two levels lists its entry once, but an entry connected to
    // itself appears twice before the walk ends. The length of a walk is therefore not a count of
    // distinct levels: this graph has one node and gives two entries.
    LinearResolver resolver(build.Graph(&l1, {{&l1, {&l1}}}));
    EXPECT_THAT(Walk(resolver), ElementsAre("L1", "L1"));
}

TEST_F(LinearResolverTest, PreviousOfANodeTheLoopNeverReachesFails) {
    // L1 <-> L2 loops; L3 is a node of the graph that nothing leads to.
    LinearResolver resolver(build.Graph(&l1, {{&l1, {&l2}}, {&l2, {&l1}}, {&l3, {&l1}}}));
    // L3 leads to L1, so it has a next level, but no connection arrives at it. The search has to
    // give up instead of circling through L1 and L2 without end.
    EXPECT_EQ(PathOf(resolver.ResolvePrevious(&l3)), "Fail");
    EXPECT_EQ(PathOf(resolver.ResolveNext(&l3)), "L1");
}

TEST_F(LinearResolverTest, OnlyTheFirstConnectionCounts) {
    // L1 lists L3 first and L2 second. The second connection is ignored in both directions: the
    // next of L1 is L3, and L2 has no previous although L1 names it.
    LinearResolver resolver(build.Graph(&l1, {{&l1, {&l3, &l2}}, {&l2, {}}, {&l3, {}}}));
    EXPECT_EQ(PathOf(resolver.ResolveNext(&l1)), "L3");
    EXPECT_EQ(PathOf(resolver.ResolvePrevious(&l3)), "L1");
    EXPECT_EQ(PathOf(resolver.ResolvePrevious(&l2)), "Fail");
}

TEST_F(LinearResolverTest, StartHandlesAreMatchedByGuid) {
    LinearResolver resolver(build.Chain({&l1, &l2, &l3}));
    // A separate handle with another path that is not in the graph. Once it carries the GUID of L2
    // its next level is L3, so neither address nor path decides the match.
    SceneHandle& copyOfL2 = build.Handle("elsewhere");
    copyOfL2._guid = l2._guid;
    EXPECT_EQ(PathOf(resolver.ResolveNext(&copyOfL2)), "L3");
    EXPECT_EQ(PathOf(resolver.ResolveNext(&build.Handle("unknown"))), "Fail");
    EXPECT_EQ(PathOf(resolver.ResolveNext(nullptr)), "Fail");

    EXPECT_EQ(PathOf(resolver.ResolveGUID(l3.GUID())), "L3");
    // A lookup by GUID follows no connection, so the result is a success that carries a handle but
    // no passage. Users of the result must accept null here.
    EXPECT_EQ(resolver.ResolveGUID(l3.GUID()).connectedPassage, nullptr);
    EXPECT_EQ(PathOf(resolver.ResolveGUID("not-a-level")), "L1")
        << "an unknown GUID resolves to the entry";
    EXPECT_EQ(PathOf(resolver.ResolveGUID("")), "L1");
}

TEST_F(LinearResolverTest, GraphWithoutEntryHasNoWalk) {
    // With no entry there is nothing for an unknown GUID to fall back to, so that lookup fails as
    // well. ResolveNext still works because it starts from the handle it is given.
    LinearResolver resolver(build.Graph(nullptr, {{&l1, {&l2}}, {&l2, {}}}));
    EXPECT_TRUE(Walk(resolver).empty());
    EXPECT_FALSE(resolver.ResolveEntryPoint());
    EXPECT_FALSE(resolver.ResolveGUID("unknown"));
    EXPECT_EQ(PathOf(resolver.ResolveNext(&l1)), "L2");
}

TEST_F(LinearResolverTest, ScenePathLookupIgnoresCaseAndNeedsAReference) {
    l2._buildHasRefernece = false;
    LinearResolver resolver(build.Chain({&l1, &l2, &l3}));
    SceneHandle* found = nullptr;
    EXPECT_TRUE(resolver.TryGetHandleFromScenePath("l3", found));
    EXPECT_EQ(found, &l3);
    // The variable still holds &l3 from the lookup above, so the null checked next shows that a
    // failed lookup clears its out parameter.
    EXPECT_FALSE(resolver.TryGetHandleFromScenePath("L2", found));
    EXPECT_EQ(found, nullptr);
}

TEST_F(LinearResolverTest, DuplicateGuidsRefuseTheResolver) {
    l2._guid = l1._guid;
    // Built outside the try block: the graph accepts two handles with one GUID, and it is the
    // resolver's constructor that must refuse them and name the shared GUID.
    WorldGraph& graph = build.Chain({&l1, &l2});
    try {
        LinearResolver resolver(graph);
        FAIL() << "expected ArgumentException";
    } catch (const engine::ArgumentException& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr(l1.GUID()));
    }
}

TEST_F(LinearResolverTest, DuplicateNodesAreLoggedAndTheFirstWins) {
    // The capture must start first, because building the graph is what logs the message.
    engine::LogCapture log;
    // Of the four nodes, the null one and the second L1 are dropped, which leaves L1 and L2. L1
    // keeps the connection of its first node, to L2. L3 appears just as the target of the dropped
    // node, so the graph does not contain it.
    WorldGraph& graph = build.Graph(&l1, {{&l1, {&l2}}, {nullptr, {}}, {&l1, {&l3}}, {&l2, {}}});
    EXPECT_EQ(log.messages(), std::vector<std::string>{WorldGraph::DUPLICATE_NODES_MESSAGE});
    EXPECT_EQ(graph.GetAllSceneHandles(), (std::vector<SceneHandle*>{&l1, &l2}));
    std::vector<SceneHandle*> targets;
    for (const WorldGraph::Connection& connection : graph.GetConnections(&l1))
        targets.push_back(connection.To()->Handle());
    EXPECT_EQ(targets, std::vector<SceneHandle*>{&l2});
    EXPECT_TRUE(graph.ContainsNode(&l2));
    EXPECT_FALSE(graph.ContainsNode(&l3));
}

TEST(SceneHandleTest, TypedPropertiesAreFoundInListOrder) {
    struct Music : SceneHandleProperty {};
    struct Weather : SceneHandleProperty {};
    GraphBuilder build;
    SceneHandle& handle = build.Handle("L1");
    Weather& rain = build.Own<Weather>();
    Music& first = build.Own<Music>();
    Music& second = build.Own<Music>();
    // The Weather property stands first, so the search for Music has to skip it; after that, list
    // order decides which of the two Music properties is found.
    handle._properties = {engine::Ref<SceneHandleProperty>(&rain),
                          engine::Ref<SceneHandleProperty>(&first),
                          engine::Ref<SceneHandleProperty>(&second)};
    Music* music = nullptr;
    EXPECT_TRUE(handle.TryGetProperty(music));
    EXPECT_EQ(music, &first);
    // Starts with a null element, so the comparison also shows that old contents are replaced and
    // not added to.
    std::vector<Music*> all{nullptr};
    EXPECT_TRUE(handle.TryGetProperties(all));
    EXPECT_EQ(all, (std::vector<Music*>{&first, &second}));

    struct Unused : SceneHandleProperty {};
    // A non-null starting value that the test does not dereference. It makes the null check below
    // meaningful, since a lookup that left the variable alone would fail it.
    Unused* unused = reinterpret_cast<Unused*>(&handle);
    std::vector<Unused*> none{nullptr};
    EXPECT_FALSE(handle.TryGetProperty(unused));
    EXPECT_EQ(unused, nullptr);
    EXPECT_FALSE(handle.TryGetProperties(none));
    EXPECT_TRUE(none.empty());

    EXPECT_EQ(GraphBuilder::PassageOf(handle)->name(), "Entry");
    EXPECT_EQ(GraphBuilder::PassageOf(handle)->Handle(), &handle);
}

TEST(WorldGraphSelectorTest, DefaultSelectorUsesTheManagersGraph) {
    GraphBuilder build;
    SceneHandle& l1 = build.Handle("L1");
    WorldGraphManager& manager = build.Own<WorldGraphManager>();
    DefaultWorldGraphSelector selector;
    // There is no context until Init has been given a manager, and asking for it earlier throws
    // instead of returning something empty.
    EXPECT_THROW(selector.CurrentContext(), engine::InvalidOperationException);
    manager._worldGraph = engine::Ref<WorldGraph>(build.Chain({&l1}));
    selector.Init(manager);
    EXPECT_EQ(&selector.CurrentContext().graph(), manager.DefaultGraph());
    EXPECT_EQ(PathOf(selector.CurrentContext().resolver().ResolveEntryPoint()), "L1");
    int additional = 0;
    for ([[maybe_unused]] WorldGraph* graph : selector.GetAdditionalGraphs()) ++additional;
    EXPECT_EQ(additional, 0);
}

} // namespace
