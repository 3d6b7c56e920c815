/*
 * Tests animator controllers written as JSON content, from the files on disk to a playing scene.
 * WriteContent puts a controller, a build list and a scene into the content folder; the first test
 * loads them, steps the world and follows the boss through its states. The second test damages one
 * value of the controller at a time and expects the load to fail with the file, object, field and
 * problem named. Both start from BossController, so the indexes and names in the expected errors
 * refer to that document.
 */
#include "engine/assets/SceneFile.h"
#include "engine/render/Animator.h"
#include "engine/scene/BuildSettings.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/Scenes.h"
#include "tests/support/ContentFolderTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

namespace engine::test {
namespace {

using nlohmann::json;

// A boss that idles (bobbing up and down), flinches on TakeDamage and dies on Die, and a scene
// whose boss plays it.
json BossController() {
    // Type 9 is a trigger and 4 a bool; mode 1 is If, which holds when the parameter is set.
    // "#idle" refers to the sub-asset with the id "idle" in the same file. The curve runs from 0
    // to 1 in one second with slope 1 at both ends, so it is a straight line and the height equals
    // the clip time. Hit and Dead have no clip.
    return json::parse(R"({
      "type": "AnimatorController",
      "parameters": [{ "name": "TakeDamage", "type": 9 }, { "name": "Die", "type": 4 }],
      "defaultState": "Idle",
      "states": [
        { "name": "Idle", "clip": "#idle", "loop": true,
          "transitions": [{ "to": "Hit", "conditions": [{ "mode": 1, "parameter": "TakeDamage" }] }] },
        { "name": "Hit", "transitions": [{ "to": "Idle", "hasExitTime": true, "exitTime": 0.25 }] },
        { "name": "Dead" }],
      "anyStateTransitions": [{ "to": "Dead", "conditions": [{ "mode": 1, "parameter": "Die" }] }],
      "subAssets": [{ "id": "idle", "type": "AnimationClip", "curves": [
        { "path": "Model", "property": "localPosition.y",
          "keys": [{ "time": 0, "value": 0, "outTangent": 1 }, { "time": 1, "value": 1, "inTangent": 1 }] }] }]
    })");
}

class AnimatorControllerContentTest : public ContentFolderTest {
protected:
    // Writes a complete set of content. The optional function changes the controller before it is
    // written, which lets a case damage one value and keep the rest valid.
    void WriteContent(const std::function<void(json&)>& breakIt = {}) {
        // A fresh document on every call, so the change made by one case cannot carry over to the
        // next.
        json controller = BossController();
        if (breakIt) breakIt(controller);
        WriteJson("animators/Boss.asset.json", controller);
        WriteJson("build.json", {{"scenes", {"scenes/Finish.scene.json"}}});
        // The child must be called "Model", since the clip's curve finds its object by that path
        // below the animator.
        WriteJson("scenes/Finish.scene.json", json::parse(R"({"objects": [
            { "name": "Boss", "components": [{ "type": "Animator", "controller": "animators/Boss.asset.json" }],
              "children": [{ "name": "Model" }] }]})"));
    }
};

TEST_F(AnimatorControllerContentTest, AControllerAuthoredInJsonPlaysOnTheAnimatorsThatUseIt) {
    WriteContent();
    // The content has to be in the store before the scene is loaded, because the scene names its
    // controller by path and the scene loader reads from this store.
    Content::Load(store, root);
    BuildSettings::SetScenes({"scenes/Finish.scene.json"});
    SceneFile::UseAsContentLoader(store);
    Scenes::LoadSceneImmediate("scenes/Finish.scene.json");
    auto* boss = FindFirstObjectByType<Animator>();
    ASSERT_NE(boss, nullptr);
    Transform& model = *boss->transform().Find("Model");

    world.Step(31);
    EXPECT_TRUE(boss->GetCurrentAnimatorStateInfo().IsName("Idle"));
    // On the straight curve a height of 0.5 means that half a second of the clip has played, so
    // this also checks the clock of the state.
    EXPECT_NEAR(model.localPosition().y, 0.5, 1e-3);
    // The transition from Idle to Hit has no exit time, so one step after the trigger is enough to
    // take it.
    boss->SetTrigger("TakeDamage");
    world.Step();
    EXPECT_TRUE(boss->GetCurrentAnimatorStateInfo().IsName("Hit"));
    world.Step(16); // a quarter of the empty state's second
    EXPECT_TRUE(boss->GetCurrentAnimatorStateInfo().IsName("Idle"));
    // Die is tested by a transition from any state, so it works from Idle although Idle lists no
    // transition to Dead.
    boss->SetBool("Die", true);
    world.Step();
    EXPECT_TRUE(boss->GetCurrentAnimatorStateInfo().IsName("Dead"));
    store.Clear();
}

TEST_F(AnimatorControllerContentTest, ABrokenControllerOrClipFailsTheLoadNamingFileObjectAndField) {
    // One damaged value with the error it must cause; what labels the case in the test output.
    struct Case {
        const char* what;
        std::function<void(json&)> breakIt;
        const char* object;
        const char* field;
        const char* problem;
    };
    // Fields are paths within the named object. A fault in the controller is reported for "Boss",
    // while a fault in the clip is reported for "idle" with a path that starts at the clip,
    // curves[0], although both lie in the same file. Renaming Dead to "Hit" also leaves the
    // transition to "Dead" without a target, yet the error expected there is the repeated name.
    const Case cases[] = {
        {"a sound controller", {}, "", "", ""},
        {"a default state that does not exist", [](json& c) { c["defaultState"] = "Sleep"; },
         "Boss", "defaultState", "\"Sleep\" is no state of the controller"},
        {"a transition to a state that does not exist",
         [](json& c) { c["states"][0]["transitions"][0]["to"] = "Hitt"; }, "Boss",
         "states[0].transitions[0].to",
         "the transition from \"Idle\" goes to \"Hitt\", which is no state of the controller"},
        {"a transition from any state to a state that does not exist",
         [](json& c) { c["anyStateTransitions"][0]["to"] = "Ded"; }, "Boss",
         "anyStateTransitions[0].to", "the transition from any state goes to \"Ded\""},
        {"a condition on an undeclared parameter",
         [](json& c) { c["states"][0]["transitions"][0]["conditions"][0]["parameter"] = "Hurt"; },
         "Boss", "states[0].transitions[0].conditions[0].parameter",
         "no parameter \"Hurt\" is declared in the controller"},
        {"a comparison on a bool",
         [](json& c) { c["anyStateTransitions"][0]["conditions"][0]["mode"] = 3; }, "Boss",
         "anyStateTransitions[0].conditions[0].mode",
         "Greater (3) cannot test the Bool parameter \"Die\"; use If (1) or IfNot (2)"},
        {"IfNot on a trigger",
         [](json& c) { c["states"][0]["transitions"][0]["conditions"][0]["mode"] = 2; }, "Boss",
         "states[0].transitions[0].conditions[0].mode",
         "IfNot (2) cannot test the Trigger parameter \"TakeDamage\"; use If (1)"},
        {"a mode that does not exist",
         [](json& c) { c["anyStateTransitions"][0]["conditions"][0]["mode"] = 5; }, "Boss",
         "anyStateTransitions[0].conditions[0].mode", "5 is none of If (1)"},
        {"a parameter type that does not exist", [](json& c) { c["parameters"][1]["type"] = 2; },
         "Boss", "parameters[1].type", "2 is none of Float (1), Int (3), Bool (4), Trigger (9)"},
        {"two states of one name", [](json& c) { c["states"][2]["name"] = "Hit"; }, "Boss",
         "states[2].name", "states[1] is named \"Hit\" already"},
        {"an unknown behaviour type",
         [](json& c) {
             // The braces nest an object inside a list: the result is [{"type": "Wobble"}], hence
             // the index in behaviours[0].
             c["states"][1]["behaviours"] = {{{"type", "Wobble"}}};
         },
         "Boss", "states[1].behaviours[0]", "unknown type \"Wobble\""},
        {"a type that is no behaviour",
         [](json& c) {
             // AnimationClip is a known type, as the controller's own sub-asset uses it, so the
             // lookup succeeds and the fault lies in its not fitting the field.
             c["states"][1]["behaviours"] = {{{"type", "AnimationClip"}}};
         },
         "Boss", "states[1].behaviours[0]", "cannot be used for this field"},
        {"a clip property that cannot be animated",
         [](json& c) { c["subAssets"][0]["curves"][0]["property"] = "localPosition.w"; }, "idle",
         "curves[0].property", "\"localPosition.w\" cannot be animated"},
        {"a clip curve without keys",
         [](json& c) { c["subAssets"][0]["curves"][0]["keys"] = json::array(); }, "idle",
         "curves[0].keys", "a curve needs at least one key"},
    };
    for (const Case& c : cases) {
        // Adds the label of the case to failures reported from inside the helpers, which could not
        // be told apart by their position alone.
        SCOPED_TRACE(c.what);
        // Overwrites the files of the previous case, so each load sees one change at most.
        WriteContent(c.breakIt);
        ExpectLoadFault("animators/Boss.asset.json", c.object, c.field, c.problem);
    }
}

} // namespace
} // namespace engine::test
