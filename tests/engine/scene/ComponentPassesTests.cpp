/*
 * Checks that a component is walked just in the update passes whose callbacks its type overrides.
 * Small component types cover no override, a single one, a protected one, an inherited one and a
 * pair. They are registered, then compared at compile time with the expected pass sets, and
 * finally created in a world where the pass counts and the journal show who was called and in what
 * order.
 */
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/ComponentPasses.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneSystem.h"
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine::test {

// Registered types, so the passes they take part in come from their registration.
class PassIdle final : public Component {};

class PassLateOnly final : public Component {
public:
    explicit PassLateOnly(Journal& into) : journal(&into) {}
    void LateUpdate() override { journal->push_back(name() + ".LateUpdate"); }
    Journal* journal;
};

// Overrides in a protected section, which the registration cannot name.
class PassProtectedUpdate : public Component {
public:
    explicit PassProtectedUpdate(Journal& into, int executionOrder = 0)
        : journal(&into), order(executionOrder) {}
    // Lower values run earlier, as the last test shows with -2 ahead of -1.
    int ExecutionOrder() const override { return order; }
    std::function<void()> onUpdate;
    Journal* journal;
    int order;

protected:
    void Update() override {
        journal->push_back(name() + ".Update");
        // The hook runs after the journal entry, so whatever it enables or disables happens while
        // the Update pass is still under way.
        if (onUpdate) onUpdate();
    }
};

// Overrides nothing itself; its base does.
class PassInheritedUpdate final : public PassProtectedUpdate {
public:
    using PassProtectedUpdate::PassProtectedUpdate;
};

class PassFixedAndGUI final : public Component {
public:
    explicit PassFixedAndGUI(Journal& into) : journal(&into) {}
    void FixedUpdate() override { journal->push_back(name() + ".FixedUpdate"); }
    void OnGUI() override { journal->push_back(name() + ".OnGUI"); }
    Journal* journal;
};

} // namespace engine::test

ENGINE_REGISTER_TYPE(engine::test::PassIdle, engine::Component, "PassIdle", "test.PassIdle",
                     "test");
ENGINE_REGISTER_TYPE(engine::test::PassLateOnly, engine::Component, "PassLateOnly",
                     "test.PassLateOnly", "test");
ENGINE_REGISTER_TYPE(engine::test::PassProtectedUpdate, engine::Component, "PassProtectedUpdate",
                     "test.PassProtectedUpdate", "test");
// Names PassProtectedUpdate as its base, not Component, matching the C++ inheritance.
ENGINE_REGISTER_TYPE(engine::test::PassInheritedUpdate, engine::test::PassProtectedUpdate,
                     "PassInheritedUpdate", "test.PassInheritedUpdate", "test");
ENGINE_REGISTER_TYPE(engine::test::PassFixedAndGUI, engine::Component, "PassFixedAndGUI",
                     "test.PassFixedAndGUI", "test");

namespace engine::test {
namespace {

using ::testing::ElementsAre;

constexpr ComponentPassSet kUpdate = PassBit(ComponentPass::Update);
// These checks run at compile time, so a wrong pass set stops the build before a test can run.
static_assert(PassesOverriddenBy<PassIdle>() == 0);
static_assert(PassesOverriddenBy<PassLateOnly>() == PassBit(ComponentPass::LateUpdate));
static_assert(PassesOverriddenBy<PassProtectedUpdate>() == kUpdate, "a protected override counts");
static_assert(PassesOverriddenBy<PassInheritedUpdate>() == kUpdate, "a base's override counts");
static_assert(PassesOverriddenBy<PassFixedAndGUI>() ==
              (PassBit(ComponentPass::FixedUpdate) | PassBit(ComponentPass::GUI)));
static_assert(PassesOverriddenBy<Probe>() == kAllComponentPasses);

class ComponentPassesTest : public JournalFixture, public WorldTest {
protected:
    Lifecycle& lifecycle() { return SceneSystem::Current().lifecycle(); }
};

TEST_F(ComponentPassesTest, EachPassWalksOnlyTheComponentsThatOverrideItsCallback) {
    // The idle components count as enabled but must not appear in a pass list, which makes a list
    // that holds everything easy to spot.
    for (int i = 0; i < 50; ++i) world.Create<PassIdle>("Idle");
    world.Create<PassLateOnly>("Late", journal);
    world.Create<PassProtectedUpdate>("Protected", journal);
    world.Create<PassInheritedUpdate>("Inherited", journal);
    world.Create<PassFixedAndGUI>("FixedGui", journal);
    // Without this flag a probe leaves its fixed, late and GUI callbacks out of the journal.
    world.Create<Probe>("Unregistered", journal).recordAllPasses = true;

    // 50 idle components and the 5 others. Probe takes part in all four passes, so it adds one to
    // each of the counts below.
    EXPECT_EQ(lifecycle().enabledCount(), 55u);
    EXPECT_EQ(lifecycle().PassCount(ComponentPass::Update), 3u)
        << "protected, inherited, unregistered";
    EXPECT_EQ(lifecycle().PassCount(ComponentPass::LateUpdate), 2u);
    EXPECT_EQ(lifecycle().PassCount(ComponentPass::FixedUpdate), 2u);
    EXPECT_EQ(lifecycle().PassCount(ComponentPass::GUI), 2u);

    // The first two frames also use up the Start callbacks, which would otherwise mix with the
    // passes.
    world.Step(2);
    journal.clear();
    world.Step(); // frame 3 has one fixed step
    // The passes run as fixed, update, late and GUI, and within each one the components come in
    // order of creation because their execution orders are equal.
    EXPECT_THAT(journal, ElementsAre("FixedGui.FixedUpdate", "Unregistered.FixedUpdate",
                                     "Protected.Update", "Inherited.Update", "Unregistered.Update",
                                     "Late.LateUpdate", "Unregistered.LateUpdate", //
                                     "FixedGui.OnGUI", "Unregistered.OnGUI"));
}

TEST_F(ComponentPassesTest, TypesMadeByTheirRegisteredFactoryChooseTheirPassesToo) {
    const TypeInfo* idle = TypeRegistry::FindByName("PassIdle");
    ASSERT_NE(idle, nullptr);
    // The set is stored with the type, so a component built by the factory can be sorted into
    // passes without its static type being known.
    EXPECT_EQ(idle->overriddenCallbacks, 0u);
    std::unique_ptr<Reflectable> made = idle->factory();
    // The factory hands back a Reflectable, so ownership is released and taken up again as a
    // Component, the type AddComponent takes.
    world.Create("Made").AddComponent(
        std::unique_ptr<Component>(dynamic_cast<Component*>(made.release())));
    EXPECT_EQ(lifecycle().enabledCount(), 1u);
    EXPECT_EQ(lifecycle().PassCount(ComponentPass::Update), 0u);
}

// Enabling and disabling during a pass keep their meaning within each pass's own list: a
// component enabled mid-pass misses that pass (and runs after its Start), one disabled misses it,
// and the execution order holds among the components a pass walks.
TEST_F(ComponentPassesTest, EnablingAndDisablingDuringAPassKeepTheirMeaning) {
    auto& first = world.Create<PassProtectedUpdate>("First", journal, -1);
    auto& disabledLater = world.Create<PassProtectedUpdate>("DisabledLater", journal);
    auto& enabledLater = world.Create<PassProtectedUpdate>("EnabledLater", journal, -2);
    auto& late = world.Create<PassLateOnly>("Late", journal);
    // Disabled before the first step, so its Start is still outstanding when the hook enables it.
    enabledLater.SetEnabled(false);
    world.Step();
    journal.clear();

    first.onUpdate = [&] {
        // Its order of -2 places it ahead of the component now running, so it has to wait for the
        // next frame.
        enabledLater.SetEnabled(true);
        // It comes later in this same pass and has not been reached yet, so it must be skipped.
        disabledLater.SetEnabled(false);
        // The late pass has not begun, so going off and on again during Update costs this
        // component nothing.
        late.SetEnabled(false);
        late.SetEnabled(true);
    };
    world.Step();
    EXPECT_THAT(journal, ElementsAre("First.Update", "Late.LateUpdate"));

    // Left in place, the hook would toggle the components again in the next frame.
    first.onUpdate = {};
    journal.clear();
    world.Step();
    EXPECT_THAT(journal, ElementsAre("EnabledLater.Update", "First.Update", "Late.LateUpdate"))
        << "the newcomer runs by its execution order";
}

} // namespace
} // namespace engine::test
