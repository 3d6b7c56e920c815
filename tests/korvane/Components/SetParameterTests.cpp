/*
 * Checks a state behaviour that writes one animator parameter when its state is entered, left or
 * kept, as its context flags say. Most cases build a small controller as JSON, write it to the
 * content folder and load it, so the loader's checks run as well as the behaviour. An animator is
 * then stepped through entering, staying and leaving, with the parameters put back between the
 * steps. The last case plays a shipped controller in the same way.
 */
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/scene/Destroy.h"
#include "korvane/Components/SetParameter.h"
#include "tests/support/ContentFolderTest.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using engine::Animator;
using engine::AnimatorController;
using nlohmann::json;

// State A carries the behaviour under test and leaves for B on the trigger "Go".
json ControllerWith(const json& behaviour) {
    // The parameter types are numbers: 1 is a float, 3 an int, 4 a bool and 9 a trigger. There is
    // one of each for the behaviour to set, besides the trigger "Go" that drives the transition.
    json controller = json::parse(R"({
      "type": "AnimatorController",
      "parameters": [{ "name": "Go", "type": 9 }, { "name": "Speed", "type": 1 },
                     { "name": "Count", "type": 3 }, { "name": "Flag", "type": 4 },
                     { "name": "Shot", "type": 9 }],
      "states": [{ "name": "A", "transitions": [{ "to": "B", "conditions": [{ "mode": 1, "parameter": "Go" }] }] },
                 { "name": "B" }]
    })");
    // The braces make an array of one, so the behaviour sits at states[0].behaviours[0], the path
    // that the load faults name.
    controller["states"][0]["behaviours"] = {behaviour};
    return controller;
}

class SetParameterTest : public engine::test::ContentFolderTest {
protected:
    // The returned controller belongs to the store and is valid only until the store is cleared.
    AnimatorController& LoadController(const json& behaviour) {
        WriteJson("Controller.asset.json", ControllerWith(behaviour));
        store.LoadAll(root);
        return *store.Find<AnimatorController>("Controller.asset.json");
    }
};

TEST_F(SetParameterTest, SetsItsParameterOnTheStateMomentsItsContextNames) {
    struct Case {
        const char* what;
        json behaviour;
        std::function<float(Animator&)> read;
        // This is 1 only for the row that resets a trigger: there the trigger has to be set
        // beforehand for the reset to show.
        float unset;                   // the value before and between the moments
        float onEnter, onMove, onExit; // what each moment leaves
    };
    const auto speed = [](Animator& a) { return a.GetFloat("Speed"); };
    const auto count = [](Animator& a) { return float(a.GetInteger("Count")); };
    const auto flag = [](Animator& a) { return a.GetBool("Flag") ? 1.0f : 0.0f; };
    // No transition has "Shot" as a condition, so nothing consumes the trigger and it can be read
    // like a bool after the step.
    const auto shot = [](Animator& a) { return a.GetBool("Shot") ? 1.0f : 0.0f; };
    // The context is a sum of flags: 2 for enter, 4 for exit and 8 for staying, so 6 is both enter
    // and exit. The rows also show that the moments do not overlap: the frame that enters the
    // state and the one that leaves it do not count as staying.
    const Case cases[] = {
        {"a float on enter",
         {{"type", "SetParameter"},
          {"_setContext", 2},
          {"_parameterType", 1},
          {"_parameterName", "Speed"},
          {"_floatValue", 2.5}},
         speed,
         0,
         2.5f,
         0,
         0},
        {"an int on exit",
         {{"type", "SetParameter"},
          {"_setContext", 4},
          {"_parameterType", 3},
          {"_parameterName", "Count"},
          {"_intValue", 7}},
         count,
         0,
         0,
         0,
         7},
        {"a bool (the default type) while the state stays",
         {{"type", "SetParameter"},
          {"_setContext", 8},
          {"_parameterName", "Flag"},
          {"_boolValue", true}},
         flag,
         0,
         0,
         1,
         0},
        {"a trigger set on enter and on exit",
         {{"type", "SetParameter"},
          {"_setContext", 6},
          {"_parameterType", 9},
          {"_parameterName", "Shot"}},
         shot,
         0,
         1,
         0,
         1},
        {"a trigger reset while the state stays",
         {{"type", "SetParameter"},
          {"_setContext", 8},
          {"_parameterType", 9},
          {"_parameterName", "Shot"},
          {"_resetTrigger", true}},
         shot,
         1,
         1,
         0,
         1},
        {"no context",
         {{"type", "SetParameter"}, {"_parameterName", "Flag"}, {"_boolValue", true}},
         flag,
         0,
         0,
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnimatorController& controller = LoadController(c.behaviour);
        // Casting to a reference throws if the loaded behaviour is of another type, so a wrong
        // type in the file cannot go unnoticed.
        const auto& behaviour = dynamic_cast<const korvane::Components::SetParameter&>(
            *controller.states[0].behaviours[0]);
        EXPECT_EQ(behaviour.ParamHash(), Animator::StringToHash(behaviour._parameterName));
        Animator& animator = world.Create<Animator>("Animated");
        animator.SetRuntimeAnimatorController(&controller);
        // Puts the parameters back before each moment, so a value read after a step was written in
        // that step and not left from the one before. "Go" is not touched, as it belongs to the
        // transition.
        const auto restore = [&] {
            if (c.unset != 0)
                animator.SetTrigger("Shot");
            else {
                animator.SetFloat("Speed", 0);
                animator.SetInteger("Count", 0);
                animator.SetBool("Flag", false);
                animator.ResetTrigger("Shot");
            }
        };
        // The first step enters A, the second stays in it, and the third leaves for B because "Go"
        // is set. Each expected value depends on this order.
        restore();
        world.Step();
        EXPECT_EQ(c.read(animator), c.onEnter) << "on enter";
        restore();
        world.Step();
        EXPECT_EQ(c.read(animator), c.onMove) << "while the state stays";
        restore();
        animator.SetTrigger("Go");
        world.Step();
        ASSERT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("B"));
        EXPECT_EQ(c.read(animator), c.onExit) << "on exit";
        // The animator uses the controller that the store owns, so it goes before the store is
        // cleared. Clearing lets the next row load its own controller under the same file name.
        engine::DestroyImmediate(animator.gameObject());
        store.Clear();
    }
}

TEST_F(SetParameterTest, ASettingTheControllerCannotServeFailsTheLoad) {
    struct Case {
        const char* what;
        json behaviour;
        const char* field;
        const char* problem;
    };
    // The second row gives no type, so the default Bool is held against the float "Speed". In the
    // last row 3 is 2 + 1, and 1 is no known flag, even though the 2 in it is valid.
    const Case cases[] = {
        {"an undeclared parameter",
         {{"type", "SetParameter"}, {"_setContext", 2}, {"_parameterName", "Speeed"}},
         "states[0].behaviours[0]._parameterName",
         "no parameter \"Speeed\" is declared in the controller"},
        {"a parameter of another type",
         {{"type", "SetParameter"}, {"_setContext", 2}, {"_parameterName", "Speed"}},
         "states[0].behaviours[0]._parameterType",
         "\"Speed\" is a Float parameter, not a Bool one"},
        {"a type that does not exist",
         {{"type", "SetParameter"}, {"_parameterType", 2}, {"_parameterName", "Speed"}},
         "states[0].behaviours[0]._parameterType",
         "2 is none of Float (1), Int (3), Bool (4), Trigger (9)"},
        {"a flag that does not exist",
         {{"type", "SetParameter"}, {"_setContext", 3}, {"_parameterName", "Flag"}},
         "states[0].behaviours[0]._setContext",
         "3 holds flags beyond OnStateEnter (2), OnStateExit (4) and OnStateMove (8)"},
    };
    // A build list with one empty scene gives the load nothing else to complain about, so the
    // fault comes from the controller.
    WriteJson("build.json", {{"scenes", {"scenes/Empty.scene.json"}}});
    WriteJson("scenes/Empty.scene.json", {{"objects", json::array()}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteJson("Controller.asset.json", ControllerWith(c.behaviour));
        ExpectLoadFault("Controller.asset.json", "Controller", c.field, c.problem);
    }
}

TEST_F(SetParameterTest, TheShippedBossFlinchesOncePerHitAndStaysDeadOnceItDies) {
    store.LoadAll(engine::test::AssetsDir() / "animators");
    auto* controller = store.Find<AnimatorController>("Boss.asset.json");
    ASSERT_NE(controller, nullptr);
    Animator& boss = world.Create<Animator>("Boss");
    // The boss's clips move this child, so the throw back and the fall are read from its local
    // position rather than from the boss itself.
    engine::Transform& model = world.Create("Model", boss.transform()).transform();
    boss.SetRuntimeAnimatorController(controller);
    // Gives the controller time to settle in Idle before the first hit.
    world.Step(10);
    const auto state = [&](const char* name) {
        return boss.GetCurrentAnimatorStateInfo().IsName(name);
    };
    ASSERT_TRUE(state("Idle"));

    boss.SetBool("TakeDamage", true);
    world.Step();
    EXPECT_TRUE(state("Hit"));
    EXPECT_FALSE(boss.GetBool("TakeDamage")) << "the flinch takes the hit";
    // Seven frames into the flinch the model is partly back: z is between 0.2 and 0.5.
    world.Step(6);
    EXPECT_LT(model.localPosition().z, 0.5f);
    EXPECT_GT(model.localPosition().z, 0.2f) << "the model is thrown back";
    // Because the flinch cleared "TakeDamage", nothing starts it again when it ends, and the boss
    // returns to Idle.
    world.Step(20);
    EXPECT_TRUE(state("Idle")) << "the flinch plays once";

    // Both are set in the same frame, so a pending hit competes with the defeat. Whatever plays on
    // the way, after 40 frames the boss has to be in Dead, with the model lowered by 0.5.
    boss.SetBool("TakeDamage", true);
    boss.SetBool("Die", true);
    world.Step(40);
    EXPECT_TRUE(state("Dead"));
    EXPECT_NEAR(model.localPosition().y, -0.5, 1e-4);
    boss.SetBool("TakeDamage", true);
    world.Step();
    EXPECT_TRUE(state("Dead")) << "hits after the defeat do not revive it";
}

} // namespace
