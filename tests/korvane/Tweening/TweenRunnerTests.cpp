/*
 * Exercises the components that turn tween templates into running tweens. A runner holds an inline
 * template and a blackboard; when it runs, it makes fresh modules from the template, fills their
 * bound fields from the blackboard slots, and plays the result on the frame engine. The tests set
 * source, template and blackboard first, call ForceInit, then Run, and step time with Advance
 * while the journal records callbacks. The remaining tests look at the parts underneath: the cache
 * of bindings, the list of blackboard slots, and the JSON form of a template.
 */
#include "TweeningFixture.h"
#include "engine/math/Vectors.h"
#include "engine/reflect/JsonReader.h"
#include "engine/reflect/JsonWriter.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "korvane/Tweening/BindBlackboardFieldAttribute.h"
#include "korvane/Tweening/ColorModule.h"
#include "korvane/Tweening/PositionModule.h"
#include "korvane/Tweening/ScaleModule.h"
#include "korvane/Tweening/TweenRunner.h"
#include "korvane/Tweening/TweenSequenceRunner.h"
#include "korvane/Tweening/TweeningExtentions.h"

#include <gmock/gmock.h>

#include <memory>

namespace korvane::Tweening::test {

// A module whose binding names a slot the blackboard does not have.
class MisboundModule final : public TweenModule<MisboundModule> {
public:
    engine::Ref<engine::Transform> _target;
    bool RelativeValues() const override { return false; }
    void OnUpdate(float) override {}
    void CopyValuesTo(MisboundModule& to) const override { to._target = _target; }
    void Reflect(engine::Reflector& r) override { r.Field("_target", _target); }

protected:
    void Activate() override {}
};

} // namespace korvane::Tweening::test

// The binding pairs the module's field with a slot name. That name must stay different from the
// real slot "transformTarget", since the test relies on a lookup that finds nothing. The full type
// name given here appears in the logged message.
ENGINE_REGISTER_TYPE(korvane::Tweening::test::MisboundModule, korvane::Tweening::ITweenModule,
                     "MisboundModule", "korvane.Tweening.Tests.MisboundModule",
                     "korvane.Tweening.Tests",
                     korvane::Tweening::BlackboardBindings{{{"_target", "transfromTarget"}}});

namespace korvane::Tweening::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

MATCHER_P(NearVector, expected, "") { return engine::NearlyEqual(arg, expected); }

// A position template bound to the runner's transformTarget, moving it to (to, 0, 0).
InlineTween MoveTo(float to, float duration = 1) {
    BaseTweenData data;
    data.duration = duration;
    InlineTween tween(data);
    // A sequence runner skips templates without this flag, so it is set here and cleared by the
    // test that needs a skipped one.
    tween.SetEnabledInSequence(true);
    PositionModule module;
    module._vector = engine::Vector3(to, 0, 0);
    // The module is a local variable, so the template keeps its own copy. Its target stays empty
    // and is filled from the blackboard at each run.
    tween.AddModule(module);
    return tween;
}

class TweenRunnerTest : public TweeningTest {
protected:
    void SetUp() override { Start(); }
    void Advance(float seconds) { Frame().UpdateTweens(seconds, seconds); }

    // Records the runner's callbacks.
    void Journal(TweenRunnerBase& runner) {
        runner.TweenPlayed().AddListener([this](ITween&) { journal.push_back("played"); });
        runner.TweenStarted().AddListener([this](ITween&) { journal.push_back("started"); });
        runner.TweenCompleted().AddListener([this](ITween&) { journal.push_back("completed"); });
    }
    TweenRunner& InlineRunner(InlineTween tween, engine::Transform& target) {
        auto& runner = world.Create<TweenRunner>("Runner");
        runner.SetSourceType(TweenRunner::TweenSourceType::InlineTween);
        runner.GetInlineTween() = std::move(tween);
        runner.GetBlackboard().transformTarget = &target;
        // Initialisation comes last, once the source type and template are in place. The
        // blackboard is read again at each run, so a target can still be swapped afterwards.
        TweenRunnerBase::ForceInit(runner);
        return runner;
    }
};

TEST_F(TweenRunnerTest, RunFillsTheTemplateFromTheBlackboardAndDisablingPutsTheTargetBack) {
    engine::Transform& target = world.Create("Target").transform();
    target.SetPosition({1, 0, 0});
    TweenRunner& runner = InlineRunner(MoveTo(5), target);
    Journal(runner);
    runner.Run();
    // Started is raised before played, and both during Run, before any time has passed.
    EXPECT_THAT(journal, ElementsAre("started", "played"));
    Advance(0.5f);
    // The move goes from 1 to 5, so halfway is 3.
    EXPECT_THAT(target.position(), NearVector(engine::Vector3(3, 0, 0)));
    ITween* tween = nullptr;
    EXPECT_TRUE(TweenRunnerBase::TryGetAliveTween(runner, tween));

    // Disabling the runner drops its tween without completing it: the target returns from 3 to its
    // start at 1, and the journal gains no "completed" entry.
    runner.SetEnabled(false);
    Advance(0.5f);
    EXPECT_THAT(target.position(), NearVector(engine::Vector3(1, 0, 0)));
    EXPECT_THAT(journal, ElementsAre("started", "played"));
    EXPECT_FALSE(TweenRunnerBase::TryGetAliveTween(runner, tween));
}

TEST_F(TweenRunnerTest, EachRunBuildsAFreshTweenAndLeavesTheTemplateAlone) {
    engine::Transform& target = world.Create("Target").transform();
    TweenRunner& runner = InlineRunner(MoveTo(2), target);
    Journal(runner);
    runner.Run();
    Advance(1);
    EXPECT_THAT(target.position(), NearVector(engine::Vector3(2, 0, 0)));
    EXPECT_THAT(journal, ElementsAre("started", "played", "completed"));
    auto& module = static_cast<PositionModule&>(*runner.GetInlineTween().Modules().front());
    // The run filled its own copy of the module. The template's target field is still empty, so
    // the next run can be bound to another object.
    EXPECT_FALSE(module._transfromTarget);

    engine::Transform& other = world.Create("Other").transform();
    runner.GetBlackboard().transformTarget = &other;
    Advance(0.1f); // the engine lets go of the finished tween, and its module returns to the pool
    // CountAll counts the modules the pool has ever made. If it is unchanged after the second run,
    // that run reused the returned module instead of making a new one.
    const int made = PositionModule::Pool().CountAll();
    runner.Run();
    Advance(1);
    EXPECT_THAT(other.position(), NearVector(engine::Vector3(2, 0, 0)));
    EXPECT_EQ(PositionModule::Pool().CountAll(), made);
}

TEST_F(TweenRunnerTest, AnOverriddenColourComesFromTheBlackboard) {
    auto& renderer = world.Create<engine::MeshRenderer>("Painted");
    auto material = std::make_unique<engine::Material>("Lit");
    material->SetColor(engine::Color(0, 0, 0, 1));
    renderer.SetSharedMaterial(material.get());
    ColorModule module;
    module._targetType = ColorTargetType::PropertyBlock;
    // With this flag the blackboard's colour replaces the template's own: the module says white,
    // the blackboard says green, and green is the expected result.
    module._overrideColor = true;
    module._color = engine::Color(1, 1, 1, 1);
    InlineTween tween(BaseTweenData::Default());
    tween.AddModule(module);

    auto& runner = world.Create<TweenRunner>("Runner");
    runner.SetSourceType(TweenRunner::TweenSourceType::InlineTween);
    runner.GetInlineTween() = std::move(tween);
    runner.GetBlackboard().rendererTarget = &renderer;
    runner.GetBlackboard().color = engine::Color(0, 1, 0, 1);
    TweenRunnerBase::ForceInit(runner);
    runner.Run();
    Advance(3);
    engine::MaterialPropertyBlock block;
    // The result is read from the renderer's property block, because the module's target type is
    // PropertyBlock. The property name comes from the blackboard's default path, "_Color".
    renderer.GetPropertyBlock(block, 0);
    EXPECT_EQ(block.GetColor("_Color"), engine::Color(0, 1, 0, 1));
}

TEST_F(TweenRunnerTest, ASequenceRunnerAppendsOnlyTheEnabledTweensEachWithItsOwnCache) {
    engine::Transform& target = world.Create("Target").transform();
    auto& runner = world.Create<TweenSequenceRunner>("Sequence");
    runner.SetSourceType(TweenSequenceRunner::TweenSourceType::InlineTween);
    runner.SetSequenceMode(SequenceMode::Sequential);
    runner.InlineTweens() = {MoveTo(1), MoveTo(10), MoveTo(3)};
    // The middle template would carry the target to 10. Disabled, it is left out, so the sequence
    // has two tweens and goes from 1 straight to 3.
    runner.InlineTweens()[1].SetEnabledInSequence(false);
    runner.GetBlackboard().transformTarget = &target;
    TweenRunnerBase::ForceInit(runner);

    TweenSequenceHandle sequence = runner.ConstructTween();
    EXPECT_EQ(sequence.GetValue()->Count(), 2);
    // This sequence was built just to be counted. It is stopped before Run builds the one that
    // moves the target.
    sequence.StopIfAlive(false);
    int pauses = 0;
    runner.TweenPauseChanged().AddListener([&pauses](ITween&) { ++pauses; });
    runner.Run();
    // Pausing and resuming each raise the event once, giving two calls. No time passes in between,
    // so the positions checked below are not shifted.
    runner.SetPause(true);
    runner.SetPause(false);
    EXPECT_EQ(pauses, 2);
    Advance(1);
    EXPECT_THAT(target.position(), NearVector(engine::Vector3(1, 0, 0)));
    // The second tween starts where the first ended: after one more second it has gone from 1 to
    // 3.
    Advance(1);
    EXPECT_THAT(target.position(), NearVector(engine::Vector3(3, 0, 0)));
}

TEST_F(TweenRunnerTest, ConstructTweenAndCompleteLeavesTheEndValuesAndCompletesAtOnce) {
    engine::Transform& target = world.Create("Target").transform();
    TweenRunner& runner = InlineRunner(MoveTo(4), target);
    TweenHandle handle = runner.ConstructTween();
    // The listener belongs to the tween that is passed in, so its single entry shows that this
    // tween completes once, inside the call.
    handle.AddOnComplete([this] { journal.push_back("first.completed"); });
    TweeningExtentions::ConstructTweenAndComplete(runner, handle);
    EXPECT_THAT(journal, ElementsAre("first.completed"));
    // No step has run yet, so the end value must have been written by the call itself.
    EXPECT_THAT(target.position(), NearVector(engine::Vector3(4, 0, 0)));
    // The engine lets go of the completed tween at its next step.
    Advance(0.1f);
    EXPECT_FALSE(handle.IsAlive());
    EXPECT_THAT(target.position(), NearVector(engine::Vector3(4, 0, 0)));
}

TEST_F(TweenRunnerTest, AMissingAssetNeedsOverriddenBaseData) {
    auto& runner = world.Create<TweenRunner>("Runner");
    // Without an asset there is no source for duration and the other base data, so building a
    // tween is refused.
    EXPECT_THROW(runner.ConstructTween(), engine::InvalidOperationException);
    // Overridden base data stands in for the asset's, and the same runner can then play without
    // one.
    runner.SetOverrideBaseData(true);
    runner.OverridedBaseData().duration = 1;
    runner.Run();
    ITween* tween = nullptr;
    EXPECT_TRUE(TweenRunnerBase::TryGetAliveTween(runner, tween));
}

TEST_F(TweenRunnerTest, ABindingToAMissingSlotIsLoggedWhenTheCacheIsBuilt) {
    // The capture must exist before the cache is built, because the message is logged in the
    // cache's constructor.
    engine::LogCapture log;
    InlineTween tween(BaseTweenData::Default());
    tween.AddModule(MisboundModule());
    TweenModulesCache cache(tween);
    ASSERT_EQ(cache.Usages().size(), 1u);
    // The module keeps its entry in the cache and just the unresolved binding is dropped, so one
    // bad name does not stop the rest from being built.
    EXPECT_TRUE(cache.Usages()[0].blackboardUsages.empty());
    ASSERT_EQ(log.Messages(engine::LogType::Error).size(), 1u);
    // The text is compared letter by letter, so its spelling must match the logging code exactly.
    EXPECT_EQ(log.Messages(engine::LogType::Error)[0],
              "Field _target in type korvane.Tweening.Tests.MisboundModule refrencing non-existing "
              "blackboard field "
              "\"transfromTarget\"");
}

TEST(TweenBlackboard, SlotsAreListedInDeclarationOrderWithTheirDefaults) {
    auto fields = Blackboard::BlackboardFields();
    ASSERT_EQ(fields.size(), 21u);
    EXPECT_EQ(fields.front(), "anyObject1");
    // Bindings refer to slots by position. Adding or moving a slot before this one changes the
    // index checked at the end of this test.
    EXPECT_EQ(fields[5], "transformTarget");
    EXPECT_EQ(fields.back(), "rotationSource");
    Blackboard blackboard;
    EXPECT_EQ(blackboard.propertyPath, "_Color");
    EXPECT_EQ(blackboard.space, SpaceMode::Local);
    auto usages = Blackboard::GetUsages(typeid(PositionModule));
    ASSERT_EQ(usages.size(), 3u);
    // The second of the three bindings of PositionModule fills its target from slot 5, which is
    // transformTarget.
    EXPECT_EQ(usages[1].targetField, "_transfromTarget");
    EXPECT_EQ(usages[1].blackboardFieldIndex, 5);
}

TEST(TweenAssets, ModuleTemplatesKeepTheirTypeInJson) {
    InlineTween tween(BaseTweenData::Default());
    ScaleModule scale;
    scale._scale = engine::Vector3(2, 3, 4);
    tween.AddModule(scale);
    PositionModule position;
    position._useSlerp = true;
    tween.AddModule(position);
    TweenObject asset;
    asset.GetInlineTween() = std::move(tween);

    // The callback turns references to other objects into JSON. This asset needs none, so it
    // returns null.
    engine::JsonWriter writer([](const engine::Object&) { return nlohmann::json(); });
    nlohmann::json json = writer.Write(asset);
    const nlohmann::json& modules = json["_inlineTween"]["_tweenModules"];
    ASSERT_EQ(modules.size(), 2u);
    // Each module is written with the name of its type, which lets the reader create the right
    // class from a list of mixed modules. The order of the list is kept.
    EXPECT_EQ(modules[0]["type"], "ScaleModule");
    EXPECT_EQ(modules[1]["type"], "PositionModule");

    TweenObject loaded;
    engine::JsonReadContext context;
    engine::JsonReader(json, context).Read(loaded);
    const auto& read = loaded.GetInlineTween().Modules();
    ASSERT_EQ(read.size(), 2u);
    // The cast succeeds only if the reader made the concrete type. The assertion after it guards
    // the dereference that follows.
    auto* readScale = dynamic_cast<ScaleModule*>(read[0].get());
    ASSERT_NE(readScale, nullptr);
    EXPECT_EQ(readScale->_scale, engine::Vector3(2, 3, 4));
    auto* readPosition = dynamic_cast<PositionModule*>(read[1].get());
    ASSERT_NE(readPosition, nullptr);
    // One field set away from its default shows that the module's contents were read back along
    // with its type.
    EXPECT_TRUE(readPosition->_useSlerp);
}

} // namespace
} // namespace korvane::Tweening::test
