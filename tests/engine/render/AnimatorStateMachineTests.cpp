/*
 * Runs small animator controllers frame by frame and checks which state the machine is in and
 * which callbacks it made. The fixture fills one controller with three states and four parameters;
 * a test adds transitions, behaviours or a clip, attaches the controller through MakeAnimator and
 * advances time with world.Step. Results are read back through StateOf, the shared journal or a
 * LogCapture. The first step after attaching just enters the default state, so the parameters
 * meant to cause a transition are set after it.
 */
#include "engine/core/LogCapture.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/StateMachineBehaviour.h"
#include "engine/scene/Destroy.h"
#include "tests/support/Near.h"
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace engine::test {
namespace {

using Type = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

// Writes "Enter Idle", "Update Idle", "Exit Idle" into a journal.
class RecordingBehaviour final : public StateMachineBehaviour {
public:
    RecordingBehaviour(Journal& journal, std::string state) : _journal(journal), _state(state) {}
    void OnStateEnter(Animator&, const AnimatorStateInfo& info) override { Record("Enter", info); }
    void OnStateUpdate(Animator&, const AnimatorStateInfo& info) override {
        Record("Update", info);
    }
    void OnStateExit(Animator&, const AnimatorStateInfo& info) override { Record("Exit", info); }

private:
    void Record(const std::string& callback, const AnimatorStateInfo& info) {
        // The entry below is built from the behaviour's own name, so a callback for the wrong
        // state would still look right in the journal; this check against info is what catches it.
        EXPECT_TRUE(info.IsName(_state)) << callback << " of " << _state << " got another state";
        _journal.push_back(callback + " " + _state);
    }
    Journal& _journal;
    std::string _state;
};

class ThrowingBehaviour final : public StateMachineBehaviour {
public:
    void OnStateEnter(Animator&, const AnimatorStateInfo&) override {
        throw std::runtime_error("broken behaviour");
    }
};

AnimatorCondition When(std::string parameter, Mode mode, float threshold = 0) {
    return {mode, std::move(parameter), threshold};
}

AnimatorStateTransition To(std::string state, std::vector<AnimatorCondition> conditions = {}) {
    AnimatorStateTransition transition;
    transition.to = std::move(state);
    transition.conditions = std::move(conditions);
    return transition;
}

// A boss-like controller built in code: Idle (default), Hit, Dead; each case adds transitions.
class AnimatorStateMachineTest : public JournalFixture, public WorldTest {
protected:
    AnimatorController controller;

    AnimatorStateMachineTest() {
        controller.parameters = {{"TakeDamage", Type::Trigger},
                                 {"Die", Type::Bool},
                                 {"Hits", Type::Int},
                                 {"Fear", Type::Float}};
        // The order fixes the indexes the tests use: State(0) is Idle, State(1) is Hit and
        // State(2) is Dead.
        for (const char* name : {"Idle", "Hit", "Dead"}) {
            AnimatorState& state = controller.states.emplace_back();
            state.name = name;
        }
        controller.defaultState = "Idle";
        controller.SetName("Boss");
    }
    AnimatorState& State(int index) { return controller.states[std::size_t(index)]; }

    // Attaching the controller enters no state yet: StateOf gives "none" until the world has
    // stepped.
    Animator& MakeAnimator(GameObject* object = nullptr) {
        Animator& animator =
            object ? object->AddComponent<Animator>() : world.Create<Animator>("Boss");
        animator.SetRuntimeAnimatorController(&controller);
        return animator;
    }
    // The three known names are tried in turn against the state info. "none" means that no name
    // matched, as before the first step or with a controller that cannot run.
    static std::string StateOf(const Animator& animator) {
        for (const char* name : {"Idle", "Hit", "Dead"})
            if (animator.GetCurrentAnimatorStateInfo().IsName(name)) return name;
        return "none";
    }
};

TEST_F(AnimatorStateMachineTest, ATriggerMovesTheMachineOnceAndIsConsumedByTheTransition) {
    State(0).transitions.push_back(To("Hit", {When("TakeDamage", Mode::If)}));
    State(1).transitions.push_back(To("Idle", {When("TakeDamage", Mode::If)}));
    Animator& animator = MakeAnimator();
    EXPECT_EQ(StateOf(animator), "none") << "no state before the first evaluation";
    world.Step();
    EXPECT_EQ(StateOf(animator), "Idle");

    animator.SetTrigger("TakeDamage");
    world.Step();
    EXPECT_EQ(StateOf(animator), "Hit");
    EXPECT_FALSE(animator.GetBool("TakeDamage")) << "the transition used the trigger up";
    // An odd number of frames: a trigger that stayed set and moved the machine once a frame would
    // swing Idle, Hit, Idle and be caught, while two frames would end in Hit again.
    world.Step(3);
    EXPECT_EQ(StateOf(animator), "Hit") << "a consumed trigger does not fire Hit -> Idle";
}

// Each row gives Idle one transition to Hit, writes the parameter after Idle is entered and looks
// at the state a frame later. Rows come in pairs, one that fires and one that holds, and the
// holding Greater and Less rows use the threshold itself: 2 is neither greater nor less than 2.
// The rows with an empty setter rest on Die starting as false.
TEST_F(AnimatorStateMachineTest, ConditionsCompareEachParameterTypeWithItsModes) {
    struct Case {
        const char* parameter;
        Mode mode;
        float threshold;
        std::function<void(Animator&)> set;
        bool fires;
    };
    const Case cases[] = {
        {"Die", Mode::If, 0, [](Animator& a) { a.SetBool("Die", true); }, true},
        {"Die", Mode::If, 0, [](Animator&) {}, false},
        {"Die", Mode::IfNot, 0, [](Animator&) {}, true},
        {"Die", Mode::IfNot, 0, [](Animator& a) { a.SetBool("Die", true); }, false},
        {"Hits", Mode::Greater, 2, [](Animator& a) { a.SetInteger("Hits", 3); }, true},
        {"Hits", Mode::Greater, 2, [](Animator& a) { a.SetInteger("Hits", 2); }, false},
        {"Hits", Mode::Less, 2, [](Animator& a) { a.SetInteger("Hits", 1); }, true},
        {"Hits", Mode::Less, 2, [](Animator& a) { a.SetInteger("Hits", 2); }, false},
        {"Hits", Mode::Equals, 4, [](Animator& a) { a.SetInteger("Hits", 4); }, true},
        {"Hits", Mode::Equals, 4, [](Animator& a) { a.SetInteger("Hits", 5); }, false},
        {"Hits", Mode::NotEqual, 4, [](Animator& a) { a.SetInteger("Hits", 5); }, true},
        {"Hits", Mode::NotEqual, 4, [](Animator& a) { a.SetInteger("Hits", 4); }, false},
        {"Fear", Mode::Greater, 0.5f, [](Animator& a) { a.SetFloat("Fear", 0.75f); }, true},
        {"Fear", Mode::Greater, 0.5f, [](Animator& a) { a.SetFloat("Fear", 0.5f); }, false},
        {"Fear", Mode::Less, 0.5f, [](Animator& a) { a.SetFloat("Fear", 0.25f); }, true},
        {"Fear", Mode::Less, 0.5f, [](Animator& a) { a.SetFloat("Fear", 0.5f); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.parameter) + " " +
                     std::string(AnimatorConditionModeName(c.mode)) + " " +
                     std::to_string(c.threshold) + (c.fires ? " fires" : " holds"));
        // Replaced rather than appended to, since a transition left from an earlier row could fire
        // in this one.
        State(0).transitions = {};
        State(0).transitions.push_back(To("Hit", {When(c.parameter, c.mode, c.threshold)}));
        // From the second row on, an earlier animator has already run this controller, so the edit
        // is announced before a new one uses it.
        controller.MarkChanged();
        GameObject& object = world.Create("Boss");
        Animator& animator = MakeAnimator(&object);
        world.Step();
        c.set(animator);
        world.Step();
        EXPECT_EQ(StateOf(animator), c.fires ? "Hit" : "Idle");
        Destroy(object);
        world.Step();
    }
}

TEST_F(AnimatorStateMachineTest, AnExitTimeWaitsForThatShareOfTheStateAndEveryConditionToo) {
    State(0).transitions.push_back(To("Hit", {When("TakeDamage", Mode::If)}));
    AnimatorStateTransition back = To("Idle", {When("Die", Mode::IfNot)});
    back.hasExitTime = true;
    back.exitTime = 0.5f; // of a state without a clip, which lasts one second
    State(1).transitions.push_back(back);
    // At speed 2 a frame of 1/60 s plays 1/30 of the one-second state, so the exit time of 0.5 is
    // reached after 15 frames instead of 30.
    State(1).speed = 2;
    Animator& animator = MakeAnimator();
    world.Step();
    animator.SetTrigger("TakeDamage");
    world.Step();
    ASSERT_EQ(StateOf(animator), "Hit");

    world.Step(14); // 14 frames at double speed: 0.467 of the state
    EXPECT_EQ(StateOf(animator), "Hit");
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo().normalizedTime, 14.0 / 30, 1e-4);
    // Frame 15 lands on 15/30 = 0.5, where rounding could fall either way; the second frame is
    // clearly past it.
    world.Step(2);
    EXPECT_EQ(StateOf(animator), "Idle");

    animator.SetTrigger("TakeDamage");
    animator.SetBool("Die", true);
    // The first of these frames takes the trigger to Hit and the other 39 play 39/30 = 1.3 of it,
    // well past 0.5.
    world.Step(40);
    EXPECT_EQ(StateOf(animator), "Hit") << "past the exit time the condition still holds it";
    animator.SetBool("Die", false);
    // One frame is enough: the exit time still counts as passed, even though 40/30 = 1.33 is
    // beyond a whole length of the state.
    world.Step();
    EXPECT_EQ(StateOf(animator), "Idle");
}

TEST_F(AnimatorStateMachineTest, ATransitionFromAnyStateLeavesEveryStateAndDoesNotRestartItsOwn) {
    State(0).transitions.push_back(To("Hit", {When("TakeDamage", Mode::If)}));
    controller.anyStateTransitions.push_back(To("Dead", {When("Die", Mode::If)}));
    State(2).behaviours.push_back(std::make_unique<RecordingBehaviour>(journal, "Dead"));
    Animator& idle = MakeAnimator(&world.Create("IdleBoss"));
    Animator& hit = MakeAnimator(&world.Create("HitBoss"));
    world.Step();
    hit.SetTrigger("TakeDamage");
    world.Step();
    ASSERT_EQ(StateOf(hit), "Hit");

    idle.SetBool("Die", true);
    hit.SetBool("Die", true);
    hit.SetTrigger("TakeDamage"); // any-state transitions are tried first
    world.Step();
    EXPECT_EQ(StateOf(idle), "Dead");
    EXPECT_EQ(StateOf(hit), "Dead");
    world.Step(5);
    // One frame enters Dead for both animators without an update, then five frames give 2 x 5 = 10
    // updates.
    EXPECT_EQ(journal, (Journal{"Enter Dead", "Enter Dead", "Update Dead", "Update Dead",
                                "Update Dead", "Update Dead", "Update Dead", "Update Dead",
                                "Update Dead", "Update Dead", "Update Dead", "Update Dead"}))
        << "the held bool does not re-enter Dead";

    controller.anyStateTransitions[0].canTransitionToSelf = true;
    controller.MarkChanged();
    world.Step(2); // starts over at Idle (Die is still set), then goes to Dead
    journal.clear();
    world.Step();
    // Die is still true, so Dead is left and entered again in this frame, with no update. One
    // animator finishes its exit and entry before the other begins.
    EXPECT_EQ(journal, (Journal{"Exit Dead", "Enter Dead", "Exit Dead", "Enter Dead"}))
        << "allowed to, the transition restarts its own state";
}

// Frame by frame: 1 enters Idle, 2 and 3 update it, 4 takes the trigger and writes exit and enter,
// 5 updates Hit. A frame that enters a state does not update it as well.
TEST_F(AnimatorStateMachineTest, BehavioursHearEnterThenUpdateEachFrameThenExitBeforeTheNextEnter) {
    State(0).transitions.push_back(To("Hit", {When("TakeDamage", Mode::If)}));
    // Placed ahead of the recorder, so that "Enter Idle" in the journal proves the exception did
    // not stop the behaviour after it.
    State(0).behaviours.push_back(std::make_unique<ThrowingBehaviour>());
    State(0).behaviours.push_back(std::make_unique<RecordingBehaviour>(journal, "Idle"));
    State(1).behaviours.push_back(std::make_unique<RecordingBehaviour>(journal, "Hit"));
    Animator& animator = MakeAnimator();
    LogCapture log;
    world.Step(3);
    animator.SetTrigger("TakeDamage");
    world.Step(2);
    EXPECT_EQ(journal, (Journal{"Enter Idle", "Update Idle", "Update Idle", "Exit Idle",
                                "Enter Hit", "Update Hit"}));
    EXPECT_EQ(log.Messages(LogType::Exception),
              std::vector<std::string>{"State \"Idle\" OnStateEnter: exception: broken behaviour"})
        << "a throwing behaviour is logged and the next one still runs";
}

// The machine has to be evaluated between Update and LateUpdate of a frame. Looking at the state
// after Step would not show this, so a component reads it from inside LateUpdate.
TEST_F(AnimatorStateMachineTest, WhatScriptsSetInUpdateShowsInTheSameFramesLateUpdate) {
    State(0).transitions.push_back(To("Hit", {When("TakeDamage", Mode::If)}));
    Animator& animator = MakeAnimator();
    Probe& script = animator.gameObject().AddComponent<Probe>(journal);
    world.Step();
    std::string seenLate;
    script.onUpdate = [&] { animator.SetTrigger("TakeDamage"); };
    struct Late final : Component {
        std::function<void()> late;
        void LateUpdate() override { late(); }
    };
    animator.gameObject().AddComponent<Late>().late = [&] { seenLate = StateOf(animator); };
    world.Step();
    EXPECT_EQ(seenLate, "Hit");
}

TEST_F(AnimatorStateMachineTest, DisablingStopsTheMachineAndEnablingStartsOverAtTheDefault) {
    State(0).transitions.push_back(To("Hit", {When("TakeDamage", Mode::If)}));
    Animator& animator = MakeAnimator();
    world.Step();
    animator.SetTrigger("TakeDamage");
    world.Step();
    ASSERT_EQ(StateOf(animator), "Hit");
    // No transition here uses Die; it is set to see whether its value survives the disabled
    // frames.
    animator.SetBool("Die", true);
    animator.SetEnabled(false);
    world.Step(3);
    animator.SetEnabled(true);
    world.Step();
    EXPECT_EQ(StateOf(animator), "Idle");
    EXPECT_TRUE(animator.GetBool("Die")) << "parameters keep their values";
}

TEST_F(AnimatorStateMachineTest, AClipPosesAChildOverTimeAndLoopsOrHoldsItsLastPose) {
    auto clip = std::make_unique<AnimationClip>();
    clip->SetName("Bob");
    // Linear takes start time, start value, end time and end value: y runs from 0 to 2 over one
    // second. Paths are child names below the animator's object, hence Body/Head for the
    // grandchild.
    clip->curves.push_back({"Body", "localPosition.y", AnimationCurve::Linear(0, 0, 1, 2)});
    clip->curves.push_back({"Body", "localEulerAngles.z", AnimationCurve::Linear(0, 0, 1, 90)});
    clip->curves.push_back({"Body/Head", "localScale.x", AnimationCurve::Linear(0, 1, 1, 3)});
    State(0).clip = clip.get();
    for (bool loop : {true, false}) {
        SCOPED_TRACE(loop ? "looping" : "held");
        State(0).loop = loop;
        controller.MarkChanged();
        GameObject& boss = world.Create("Boss");
        GameObject& body = world.Create("Body", boss.transform());
        GameObject& head = world.Create("Head", body.transform());
        // y starts at 7, a value outside the curve's 0 to 2, so the 0 seen after the first step
        // must come from the clip.
        body.transform().SetLocalPosition({5, 7, -1});
        MakeAnimator(&boss);

        world.Step(); // enters Idle: the pose at time 0
        EXPECT_TRUE(Near(Vector3(5, 0, -1), body.transform().localPosition()))
            << "an axis without a curve keeps its value";
        // 30 frames are 0.5 s, half of each curve: y is 1, the angle 45 and the scale 2.
        world.Step(30);
        EXPECT_TRUE(Near(Vector3(5, 1, -1), body.transform().localPosition(), 1e-3f));
        EXPECT_NEAR(body.transform().localEulerAngles().z, 45, 1e-2);
        EXPECT_TRUE(Near(Vector3(2, 1, 1), head.transform().localScale(), 1e-3f));
        world.Step(60); // 1.5 s in
        // Looping wraps 1.5 s to 0.5 s, where y is 1 again; without it the last key's 2 stays.
        EXPECT_NEAR(body.transform().localPosition().y, loop ? 1 : 2, 1e-3);
        Destroy(boss);
        world.Step();
    }
}

TEST_F(AnimatorStateMachineTest, AControllerWithAFaultIsLoggedOnceAndDoesNotRun) {
    // One wrong target name keeps the whole controller from running, so not even the default state
    // is entered.
    State(0).transitions.push_back(To("Hitt", {When("TakeDamage", Mode::If)}));
    State(1).behaviours.push_back(std::make_unique<RecordingBehaviour>(journal, "Hit"));
    Animator& animator = MakeAnimator();
    // Opened after the controller was attached, so the one error counted below comes from
    // stepping; three frames show that it is not repeated.
    LogCapture log;
    world.Step(3);
    EXPECT_EQ(StateOf(animator), "none");
    EXPECT_EQ(log.Messages(LogType::Error).size(), 1u);
    EXPECT_TRUE(log.Contains(LogType::Error,
                             "Animator controller 'Boss' cannot run: states[0].transitions[0].to: "
                             "the transition from \"Idle\" goes to \"Hitt\", which is no state "
                             "of the controller"));
    animator.SetTrigger("TakeDamage");
    EXPECT_TRUE(animator.GetBool("TakeDamage")) << "its parameters still work";
}

} // namespace
} // namespace engine::test
