/*
 * Checks which callbacks a component receives, and in what order, as objects are activated,
 * disabled, created and destroyed. Probes write each callback into the fixture's journal under
 * their object's name, and the tests compare the journal exactly, so an extra callback fails as
 * surely as a missing one. Awake, OnEnable, OnDisable and immediate destruction show up in the
 * journal during the call that causes them, while Start, Update and deferred destruction need a
 * world step. Many tests therefore clear the journal after their setup and before the action of
 * interest.
 */
#include "engine/core/LogCapture.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Bases are built in the order listed and destroyed in reverse, so the journal outlives the world,
// and a probe that reports during the world's teardown still has somewhere to write.
class LifecycleTest : public JournalFixture, public WorldTest {};

struct LifecycleCase {
    // Becomes the suffix of the generated test's name, so it has to be unique among the cases and
    // made of letters and digits.
    const char* name;
    std::function<void(World&, GameObject&, Probe&)> act;
    // Holds what the action itself adds, since the journal is emptied just before it runs.
    std::vector<std::string> expected;
};

// Each case starts after the probe has run one full frame (Awake, OnEnable, Start, Update), with
// the journal cleared.
class LifecycleTransitions : public LifecycleTest,
                             public ::testing::WithParamInterface<LifecycleCase> {};

TEST_P(LifecycleTransitions, DeliversTheCallbacksOfTheEngineFamily) {
    GameObject& object = world.Create("P");
    Probe& probe = object.AddComponent<Probe>(journal);
    world.Step();
    EXPECT_THAT(journal, ElementsAre("P.Awake", "P.OnEnable", "P.Start", "P.Update"));
    journal.clear();

    GetParam().act(world, object, probe);
    EXPECT_EQ(journal, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LifecycleTransitions,
    ::testing::Values(LifecycleCase{"DeactivateThenReactivate",
                                    [](World& w, GameObject& o, Probe&) {
                                        // The step while inactive adds no Update, and reactivating
                                        // brings OnEnable but no second Awake or Start, because
                                        // those run once in a component's life.
                                        o.SetActive(false);
                                        w.Step();
                                        o.SetActive(true);
                                        w.Step();
                                    },
                                    {"P.OnDisable", "P.OnEnable", "P.Update"}},
                      LifecycleCase{"DisableComponentSkipsUpdate",
                                    [](World& w, GameObject&, Probe& p) {
                                        p.SetEnabled(false);
                                        w.Step();
                                        p.SetEnabled(true);
                                        w.Step();
                                    },
                                    {"P.OnDisable", "P.OnEnable", "P.Update"}},
                      LifecycleCase{"DestroyIsDeferredToTheEndOfTheFrame",
                                    [](World& w, GameObject& o, Probe&) {
                                        // The object lives through the rest of the frame and still
                                        // gets its Update; the second step proves that nothing
                                        // more arrives after OnDestroy.
                                        Destroy(o);
                                        w.Step();
                                        w.Step();
                                    },
                                    {"P.Update", "P.OnDisable", "P.OnDestroy"}},
                      LifecycleCase{"DestroyWhileInactiveRunsOnlyOnDestroy",
                                    [](World& w, GameObject& o, Probe&) {
                                        // OnDisable in the expected list comes from this call. The
                                        // destruction that follows adds OnDestroy alone, because a
                                        // component that is already disabled isn't disabled twice.
                                        o.SetActive(false);
                                        DestroyImmediate(o);
                                    },
                                    {"P.OnDisable", "P.OnDestroy"}},
                      LifecycleCase{"DestroyingTheComponentLeavesTheObject",
                                    [](World& w, GameObject& o, Probe& p) {
                                        // Takes effect at once, so the step delivers no Update,
                                        // while the object itself stays usable for the lookup
                                        // below.
                                        DestroyImmediate(p);
                                        w.Step();
                                        EXPECT_EQ(o.GetComponent<Probe>(), nullptr);
                                    },
                                    {"P.OnDisable", "P.OnDestroy"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(LifecycleTest, AwakeWaitsUntilTheObjectIsFirstActiveAndStartUntilTheComponentIsEnabled) {
    GameObject& parent = world.Create("Parent");
    parent.SetActive(false);
    GameObject& child = world.Create("C", parent.transform());
    Probe& probe = child.AddComponent<Probe>(journal);
    // Two things now hold the probe back: an inactive parent, which delays Awake, and its own
    // disabled state, which delays OnEnable and Start. The test lifts them one at a time.
    probe.SetEnabled(false);
    world.Step();
    EXPECT_THAT(journal, IsEmpty());

    parent.SetActive(true); // Awake runs even though the component is disabled
    world.Step();
    EXPECT_THAT(journal, ElementsAre("C.Awake"));

    probe.SetEnabled(true);
    world.Step();
    EXPECT_THAT(journal, ElementsAre("C.Awake", "C.OnEnable", "C.Start", "C.Update"));
}

// The probe is added while the object is already inactive, so its Awake never ran and OnDestroy is
// left out too. In the DestroyWhileInactive case above, Awake had run, so OnDestroy is delivered.
TEST_F(LifecycleTest, ObjectThatNeverWasActiveGetsNoCallbacksWhenDestroyed) {
    GameObject& object = world.Create("P");
    object.SetActive(false);
    object.AddComponent<Probe>(journal);
    DestroyImmediate(object);
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(LifecycleTest, ActivationReachesChildrenAfterTheirParent) {
    GameObject& root = world.Create("Root");
    root.SetActive(false);
    root.AddComponent<Probe>(journal);
    GameObject& child = world.Create("Child", root.transform());
    child.AddComponent<Probe>(journal);
    GameObject& inactiveChild = world.Create("Off", root.transform());
    inactiveChild.SetActive(false);
    inactiveChild.AddComponent<Probe>(journal);

    // No step is needed: the callbacks arrive within this call. Each object gets its Awake and
    // OnEnable together before the walk goes on to its children, and "Off" stays silent because it
    // is inactive in its own right.
    root.SetActive(true);
    EXPECT_THAT(journal,
                ElementsAre("Root.Awake", "Root.OnEnable", "Child.Awake", "Child.OnEnable"));
    journal.clear();
    root.SetActive(false);
    EXPECT_THAT(journal, ElementsAre("Root.OnDisable", "Child.OnDisable"));
}

TEST_F(LifecycleTest, PassesFollowExecutionOrderThenCreationOrder) {
    // The number after the journal is the execution order. The probes without one sort between -5
    // and 10 and keep their creation order among themselves. All Starts come before the first
    // Update, as each pass covers every component before the next pass begins.
    world.Create("Late").AddComponent<Probe>(journal, 10);
    world.Create("FirstDefault").AddComponent<Probe>(journal);
    world.Create("Early").AddComponent<Probe>(journal, -5);
    world.Create("SecondDefault").AddComponent<Probe>(journal);
    journal.clear();
    world.Step();
    EXPECT_THAT(journal, ElementsAre("Early.Start", "FirstDefault.Start", "SecondDefault.Start",
                                     "Late.Start", "Early.Update", "FirstDefault.Update",
                                     "SecondDefault.Update", "Late.Update"));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsInTheNextFrame) {
    Probe& spawner = world.Create<Probe>("Spawner", journal);
    bool spawned = false;
    spawner.onUpdate = [&] {
        // The hook runs in every Update of the spawner, so without this flag the second step would
        // create another object and spoil the expected journal.
        if (spawned) return;
        spawned = true;
        world.Create<Probe>("New", journal);
    };
    world.Step();
    EXPECT_THAT(journal, ElementsAre("Spawner.Awake", "Spawner.OnEnable", "Spawner.Start",
                                     "Spawner.Update", "New.Awake", "New.OnEnable"));
    journal.clear();
    world.Step();
    // Awake and OnEnable ran inside last frame's Update, but that frame's Start pass was already
    // over, so the new probe starts now and updates after the older spawner.
    EXPECT_THAT(journal, ElementsAre("New.Start", "Spawner.Update", "New.Update"));
}

TEST_F(LifecycleTest, ComponentCreatedInStartStartsInTheSameFrame) {
    Probe& first = world.Create<Probe>("First", journal);
    // Unlike a component added during Update, this one appears while the Start pass is still going
    // on. The pass picks it up, so Second both starts and updates in this frame.
    first.onStart = [&] { world.Create<Probe>("Second", journal); };
    journal.clear();
    world.Step();
    EXPECT_THAT(journal, ElementsAre("First.Start", "Second.Awake", "Second.OnEnable",
                                     "Second.Start", "First.Update", "Second.Update"));
}

TEST_F(LifecycleTest, ObjectDestroyedImmediatelyDuringAPassIsSkippedSafely) {
    Probe& killer = world.Create<Probe>("Killer", journal);
    GameObject& victim = world.Create("Victim");
    victim.AddComponent<Probe>(journal);
    world.Step();
    journal.clear();

    // Turns false once the object is destroyed, which lets the hook test it before each use; a
    // plain reference would dangle if another frame ran.
    Ref<GameObject> victimRef(victim);
    killer.onUpdate = [&] {
        if (victimRef) DestroyImmediate(*victimRef);
    };
    world.Step();
    // The killer was created first and so updates first. The victim is gone before its turn in the
    // same pass, hence no Victim.Update.
    EXPECT_THAT(journal, ElementsAre("Killer.Update", "Victim.OnDisable", "Victim.OnDestroy"));
    EXPECT_FALSE(victimRef);
}

TEST_F(LifecycleTest, ComponentDisabledDuringAPassMissesThatPass) {
    Probe& first = world.Create<Probe>("First", journal);
    Probe& second = world.Create<Probe>("Second", journal);
    world.Step();
    journal.clear();
    // First updates before Second, so the change lands in the middle of the pass and must count at
    // once rather than from the next frame.
    first.onUpdate = [&] { second.SetEnabled(false); };
    world.Step();
    EXPECT_THAT(journal, ElementsAre("First.Update", "Second.OnDisable"));
}

TEST_F(LifecycleTest, ExceptionInACallbackIsLoggedWithTheObjectAndTheOthersStillRun) {
    LogCapture log;
    Probe& faulty = world.Create<Probe>("Faulty", journal);
    world.Create<Probe>("Healthy", journal);
    // The probe writes its journal entry before calling the hook, which is why Faulty.Update is
    // still recorded although the callback throws.
    faulty.onUpdate = [] { throw InvalidOperationException("broken"); };
    journal.clear();
    world.Step();
    EXPECT_THAT(journal,
                ElementsAre("Faulty.Start", "Healthy.Start", "Faulty.Update", "Healthy.Update"));
    // Asserted rather than expected, because the checks below index the first entry and must not
    // run on an empty log.
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].type, LogType::Exception);
    EXPECT_EQ(log.entries()[0].message, "InvalidOperationException: broken");
    EXPECT_EQ(log.entries()[0].contextName, "Faulty");
    EXPECT_EQ(faulty.ToString(), "Faulty (Probe)");
}

TEST_F(LifecycleTest, ExceptionInAwakeStillEnablesTheComponent) {
    LogCapture log;
    GameObject& object = world.Create("P");
    // Adding the probe to an inactive object holds back its Awake, which leaves time to install
    // the throwing hook before activation runs it.
    object.SetActive(false);
    Probe& probe = object.AddComponent<Probe>(journal);
    probe.onAwake = [] { throw std::runtime_error("no"); };
    object.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("P.Awake", "P.OnEnable"));
    EXPECT_TRUE(log.Contains(LogType::Exception, "exception: no"));
}

TEST_F(LifecycleTest, RenamingTheObjectRenamesItsComponents) {
    Probe& probe = world.Create<Probe>("Before", journal);
    probe.gameObject().SetName("After");
    EXPECT_EQ(probe.name(), "After");
    probe.SetName("Again");
    EXPECT_EQ(probe.gameObject().name(), "Again");
}

TEST_F(LifecycleTest, TransformCannotBeDisabledOrDestroyed) {
    LogCapture log;
    GameObject& object = world.Create("P");
    object.transform().SetEnabled(false);
    EXPECT_TRUE(object.transform().enabled());
    Destroy(object.transform());
    DestroyImmediate(object.transform());
    // Destroy is deferred, so a frame has to pass before the lookup can show that the request was
    // really refused.
    world.Step();
    EXPECT_EQ(object.GetComponent<Transform>(), &object.transform());
    EXPECT_EQ(log.Messages(LogType::Error).size(), 2u);
    EXPECT_TRUE(log.Contains(
        LogType::Error, "Can't destroy the Transform of 'P'. Destroy its GameObject instead."));
}

} // namespace
} // namespace engine::test
