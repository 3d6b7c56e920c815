/*
 * Checks the engines that step tweens: how start-up builds them, when they step, and how tweens
 * enter and leave. A push puts a tween into the engine for its update type and at once gives it
 * one step of zero time, so expected update counts are one higher than the number of frames. An
 * engine then walks its tweens from newest to oldest. The segmented engine instead splits its
 * tweens into segments and steps one segment a frame. Most tests call Start first, because without
 * it no engine exists.
 */
#include "TweeningFixture.h"
#include "engine/assets/AssetStore.h"
#include "engine/loop/StartupHooks.h"
#include "engine/loop/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/Scene.h"
#include "korvane/Core/EditorAttributes.h"
#include "korvane/Tweening/FixedStepEngine.h"
#include "korvane/Tweening/LateFrameEngine.h"
#include "korvane/Tweening/SegmentedEngine.h"
#include "tests/support/TestPaths.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

namespace korvane::Tweening::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST_F(TweeningTest, StartUpBuildsTheFourEnginesOnAKeptObjectInRegistrationOrder) {
    Start();
    auto* frame = engine::FindFirstObjectByType<FrameEngine>();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->gameObject().name(), "tween_engine");
    // Lives in the scene for kept objects, so loading another scene does not destroy the engines.
    EXPECT_EQ(frame->gameObject().scene().name(), "DontDestroyOnLoad");
    std::vector<UpdateType> order;
    for (ITweenEngine* e : TweenEngines::EnumerateEngines()) order.push_back(e->updateType());
    EXPECT_THAT(order, ElementsAre(UpdateType::Frame, UpdateType::FixedStep, UpdateType::LateFrame,
                                   UpdateType::Segmented));
    EXPECT_EQ(TweenEngines::GetEngine(UpdateType::Frame).MaxCount(), 500);
    EXPECT_EQ(TweenEngines::GetEngine(UpdateType::FixedStep).MaxCount(), 500);
    EXPECT_EQ(TweenEngines::GetEngine(UpdateType::LateFrame).MaxCount(), 200);
    // The segmented limit is a product: 100 segments of 50 tweens.
    EXPECT_EQ(TweenEngines::GetEngine(UpdateType::Segmented).MaxCount(), 100 * 50);

    EXPECT_THROW(TweenEngines::CreateEngine<FrameEngine>(frame->gameObject(), 4),
                 engine::ArgumentException)
        << "one engine per update type";
}

TEST(TweeningStartupTest, HooksAndTheSettingsTypeAreRegistered) {
    auto names = [](engine::StartupPhase phase) {
        std::vector<std::string> result;
        for (const auto& hook : engine::StartupHooks::Hooks(phase)) result.push_back(hook.name);
        return result;
    };
    EXPECT_THAT(names(engine::StartupPhase::AfterAssembliesLoaded),
                ::testing::Contains("korvane::Tweening::Easing::FillAllEasingFunctions"));
    EXPECT_THAT(names(engine::StartupPhase::BeforeSceneLoad),
                ::testing::Contains("korvane::Tweening::TweenEngines::InitRuntimeEngines"));
    const engine::TypeInfo* type = engine::TypeRegistry::FindByName("TweeningProjectSettings");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->QualifiedName(),
              "korvane.Tweening.Runtime.TweeningProjectSettings, korvane.Tweening.Runtime");
    ASSERT_NE(type->GetAttribute<Core::ProjectSettingsAttribute>(), nullptr);
    EXPECT_EQ(type->GetAttribute<Core::ProjectSettingsAttribute>()->name, "Tweening");
}

using TweeningSettingsAssetTest = engine::test::WorldTest;

// Built on the plain world fixture, so the test itself decides when the engines are made. The
// asset has to be loaded before InitRuntimeEngines, which takes the sizes from it.
TEST_F(TweeningSettingsAssetTest,
       TheTweeningSettingsAssetSizesTheEnginesAndMissingFieldsKeepTheirDefaults) {
    const auto root = engine::test::ScratchDir() / "assets";
    std::filesystem::create_directories(root / "settings");
    std::ofstream(root / "settings" / "Tweening.asset.json")
        << R"({"type": "TweeningProjectSettings", "_updateCapacity": 3, "_segmentSize": 7})";
    engine::AssetStore::Main().LoadAll(root);
    TweenEngines::InitRuntimeEngines();
    EXPECT_EQ(TweenEngines::GetEngine(UpdateType::Frame).MaxCount(), 3);
    EXPECT_EQ(TweenEngines::GetEngine(UpdateType::LateFrame).MaxCount(), 200);
    // The segment size comes from the asset and the number of segments keeps its default: 7 * 100
    // = 700.
    EXPECT_EQ(TweenEngines::GetEngine(UpdateType::Segmented).MaxCount(), 7 * 100);
    // The store is shared by the whole process, so without this the small sizes could reach later
    // tests.
    engine::AssetStore::Main().Clear();
}

TEST_F(TweeningTest, WithoutEnginesAPushFailsWithALookupError) {
    EXPECT_THROW(Tween::Create(1).Push(UpdateType::Frame), engine::KeyNotFoundException);
}

TEST_F(TweeningTest, EachEngineStepsAtItsMomentWithItsDeltas) {
    Start();
    struct Seen {
        int steps = 0;
        float delta = 0;
    };
    Seen seen[3];
    const UpdateType types[] = {UpdateType::Frame, UpdateType::FixedStep, UpdateType::LateFrame};
    for (int i = 0; i < 3; ++i) {
        Tween::Create(100)
            .AddOnUpdate([&seen, i](Tween& t) {
                ++seen[i].steps;
                // Despite the field's name this is the tween's total time, so the expected values
                // are sums: three frames of 1/60 s, or two fixed steps of 0.02 s.
                seen[i].delta = t.Time();
            })
            .Push(types[i]);
    }
    world.Step(3); // 3 frames of 1/60 s; 0.05 s allow two fixed steps of 0.02 s
    // Three frames and the zero step of the push. The fixed engine likewise has 2 + 1 = 3.
    EXPECT_EQ(seen[0].steps, 4);
    EXPECT_FLOAT_EQ(seen[0].delta, 3.f / 60.f);
    EXPECT_EQ(seen[1].steps, 3);
    EXPECT_FLOAT_EQ(seen[1].delta, 0.04f);
    EXPECT_EQ(seen[2].steps, 4);
    EXPECT_FLOAT_EQ(seen[2].delta, 3.f / 60.f);
}

TEST_F(TweeningTest, AFullEngineLogsTheCapacityErrorAndTheTweenNeverRuns) {
    // Room for two tweens in the frame engine, so the third push fails. It is logged rather than
    // thrown.
    Start(2);
    engine::LogCapture log;
    for (int i = 0; i < 3; ++i)
        Journaled(Tween::Create(1), "t" + std::to_string(i)).Push(UpdateType::Frame);
    EXPECT_TRUE(log.Contains(engine::LogType::Error,
                             "TWEENING: Tweening engine \"Frame\" exceeded its capacity!"));
    // Drops the lines written by the zero steps of the pushes, so that what follows is the
    // engine's own step, newest first and without t2.
    journal.clear();
    Frame().UpdateTweens(0.1f, 0.1f);
    EXPECT_THAT(journal, ElementsAre("t1.update", "t0.update"));
    EXPECT_EQ(Frame().RunningCount(), 2);
}

TEST_F(TweeningTest, SlotsAreHandedOutFromZeroAndAFreedSlotIsReusedFirst) {
    Start();
    std::vector<TweenHandle> handles;
    for (int i = 0; i < 5; ++i) {
        handles.push_back(Tween::Create(10));
        handles.back().Push(UpdateType::Frame);
    }
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Frame().SlotOf(*handles[i].Value()), i);
    handles[3].StopIfAlive();
    // The stopped tween is gone after this step and its slot is free again.
    Frame().UpdateTweens(0.1f, 0.1f);
    EXPECT_FALSE(handles[3].IsAlive());
    TweenHandle next = Tween::Create(10);
    next.Push(UpdateType::Frame);
    EXPECT_EQ(Frame().SlotOf(*next.Value()), 3);
    EXPECT_EQ(Frame().RunningCount(), 5);
}

TEST_F(TweeningTest, AStepGoesNewestFirstAndReleasesACompletedTweenBeforeTheNextOlder) {
    Start();
    TweenHandle older = Journaled(Tween::Create(10), "older");
    TweenHandle done = Journaled(Tween::Create(0.1f), "done");
    older.Push();
    done.Push();
    // A tween is still alive inside its own completion callback. The engine releases it right
    // after, before it goes on to the older tween, whose update therefore finds it released.
    done.AddOnCompleteIfAlive(
        [&](ITween&) { journal.push_back(done.IsAlive() ? "alive" : "gone"); });
    TweenHandle newest = Journaled(Tween::Create(10), "newest");
    newest.Push();
    journal.clear();
    older.AddOnUpdateIfAlive(
        [&](ITween&) { journal.push_back(done.IsAlive() ? "done alive" : "done released"); });
    Frame().UpdateTweens(0.1f, 0.1f);
    EXPECT_THAT(journal, ElementsAre("newest.update", "done.update", "done.complete", "alive",
                                     "older.update", "done released"));
}

TEST_F(TweeningTest, PausedTweensStayAndAStoppedOneLeavesWithoutAStep) {
    Start();
    TweenHandle paused = Journaled(Tween::Create(0.1f), "paused");
    paused.Push();
    paused.SetPauseIfAlive(true);
    journal.clear();
    // Twenty seconds against a duration of 0.1: a paused tween neither advances nor completes, but
    // keeps its place in the engine.
    for (int i = 0; i < 20; ++i) Frame().UpdateTweens(1, 1);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(paused.IsAlive());
    paused.StopIfAlive(false);
    Frame().UpdateTweens(1, 1);
    EXPECT_TRUE(journal.empty()) << "not stepped on its way out";
    EXPECT_FALSE(paused.IsAlive());
    EXPECT_EQ(Frame().RunningCount(), 0);
}

TEST_F(TweeningTest, StopAllWithCallbacksCompletesEachOnceAtOnceAndWithoutLeavesQuietly) {
    for (bool invoke : {false, true}) {
        Start();
        journal.clear();
        Journaled(Tween::Create(5), "a").Push();
        Journaled(Tween::Create(5), "b").Push(UpdateType::LateFrame);
        Journaled(Tween::Create(5), "c").Push(UpdateType::Segmented);
        // Removes the updates written by the pushes, so the journal holds just what the stop
        // causes.
        journal.clear();
        // The completions run inside the call, engine by engine in registration order: frame, late
        // frame, segmented. The step after it clears the tweens out without completing them a
        // second time.
        TweenEngines::StopAllTweens(invoke);
        if (invoke)
            EXPECT_THAT(journal, ElementsAre("a.complete", "b.complete", "c.complete"));
        else
            EXPECT_TRUE(journal.empty());
        world.Step();
        EXPECT_EQ(journal.size(), invoke ? 3u : 0u) << "no completion twice, no steps";
        for (ITweenEngine* e : TweenEngines::EnumerateEngines()) EXPECT_EQ(e->RunningCount(), 0);
        // Destroying the engines' object empties the registry, so that Start can build new engines
        // in the second pass; two engines of one update type are refused.
        engine::DestroyImmediate(Frame().gameObject());
    }
}

TEST_F(TweeningTest, ATweenPushedFromACallbackWaitsForTheNextStep) {
    Start();
    int innerUpdates = 0;
    // Declared outside the callback, which assigns it by reference, so the inner tween can be
    // followed after the callback is done.
    TweenHandle inner;
    Tween::Create(0.1f)
        .AddOnComplete([&] {
            inner = Tween::Create(10);
            inner.AddOnUpdate([&] { ++innerUpdates; }).Push();
        })
        .Push();
    // The step completes the outer tween, whose callback pushes the inner one. That push gives a
    // zero step, and the walk in progress must not reach the new tween as well, or the count would
    // be 2.
    Frame().UpdateTweens(0.2f, 0.2f);
    EXPECT_EQ(innerUpdates, 1) << "only the zero step of its push";
    Frame().UpdateTweens(0.2f, 0.2f);
    EXPECT_EQ(innerUpdates, 2);
}

TEST_F(TweeningTest, AThrowingTweenIsLoggedAndRemovedWhileTheOthersStillStep) {
    Start();
    struct Case {
        UpdateType engine;
        bool engineException;
        const char* logged;
    };
    // Both kinds of engine are tried with an engine exception, whose text is logged, and with a
    // thrown int, which carries no message.
    for (const Case& c :
         {Case{UpdateType::Frame, true, "InvalidOperationException: broken module"},
          Case{UpdateType::Frame, false, "unknown exception"},
          Case{UpdateType::Segmented, true, "InvalidOperationException: broken module"},
          Case{UpdateType::Segmented, false, "unknown exception"}}) {
        SCOPED_TRACE(c.logged);
        engine::LogCapture log;
        int olderUpdates = 0;
        TweenHandle older = Tween::Create(10);
        older.AddOnUpdate([&] { ++olderUpdates; }).Push(c.engine);
        // Off during the push, since the push already runs an update; the throw has to happen
        // inside the frame's step.
        bool armed = false;
        TweenHandle faulty = Tween::Create(10);
        faulty
            .AddOnUpdate([&] {
                if (!armed) return;
                if (c.engineException) throw engine::InvalidOperationException("broken module");
                throw 42; // not a std::exception: must not escape the engine or the frame either
            })
            .Push(c.engine);
        armed = true;
        world.Step();
        // The faulty tween was pushed later and is stepped first, so the older one gets its second
        // update only if the walk goes on after the exception.
        EXPECT_EQ(olderUpdates, 2);
        EXPECT_FALSE(faulty.IsAlive());
        EXPECT_THAT(log.Messages(engine::LogType::Exception), ElementsAre(HasSubstr(c.logged)));
        // Empties the engine, so that the next case starts without this tween.
        older.StopIfAlive();
        world.Step();
    }
}

// The cast is unchecked and relies on the engine registered for this update type being a
// SegmentedEngine.
SegmentedEngine& Segmented() {
    return static_cast<SegmentedEngine&>(TweenEngines::GetEngine(UpdateType::Segmented));
}

TEST_F(TweeningTest, SegmentsFillInOrderAndEachIsSteppedEveryNthFrameWithTheTimeSinceItsLastStep) {
    // Segments of two tweens: five tweens fill them as 2, 2 and 1, which makes three segments.
    Start(500, 100, 2);
    std::vector<std::vector<float>> deltas(5);
    std::vector<float> last(5, 0);
    for (int i = 0; i < 5; ++i)
        Tween::Create(100)
            .AddOnUpdate([&, i](Tween& t) {
                deltas[i].push_back(t.Time() - last[i]);
                last[i] = t.Time();
            })
            .Push(UpdateType::Segmented);
    ASSERT_EQ(Segmented().segments.size(), 3u);
    EXPECT_EQ(Segmented().segments[0]->Count(), 2);
    EXPECT_EQ(Segmented().segments[2]->Count(), 1);
    EXPECT_EQ(Segmented().RunningCount(), 5);
    world.Step(7);
    // Pushes took a zero step; then segment 0 steps in frames 1, 4, 7, segment 1 in 2, 5, ...
    for (int i : {0, 1}) {
        // Three steps in seven frames plus the zero step make 4. From index 2 on, the gap is a
        // full round of three frames, 3/60 s.
        ASSERT_EQ(deltas[i].size(), 4u) << i;
        EXPECT_NEAR(deltas[i][2], 3.f / 60.f, 1e-5f);
        EXPECT_NEAR(deltas[i][3], 3.f / 60.f, 1e-5f);
    }
    // The third segment steps in frames 3 and 6, so with the zero step there are 3 entries.
    ASSERT_EQ(deltas[4].size(), 3u);
    EXPECT_NEAR(deltas[4][2], 3.f / 60.f, 1e-5f);
}

TEST_F(TweeningTest, ASegmentLateInARunIsSteppedByTheTimeThatPassed) {
    Start();
    // Raised so that the single step of 40 seconds below is not cut short.
    engine::Time::SetMaximumDeltaTime(100);
    world.runtime().loop().Step(40); // past 32 s, where float game times are 3.8 us apart
    std::vector<float> deltas;
    float last = 0;
    TweenHandle handle = Tween::Create(100);
    handle.AddOnUpdate([&](Tween& tween) {
        deltas.push_back(tween.Time() - last);
        last = tween.Time();
    });
    handle.Push(UpdateType::Segmented);
    // A frame of one microsecond is smaller than the spacing of floats at this game time. A delta
    // taken from two float times would come out as 0 or nearly 4 microseconds, so the narrow
    // tolerance below demands more precise time keeping.
    for (int i = 0; i < 100; ++i) world.runtime().loop().Step(1e-6);
    ASSERT_EQ(deltas.size(), 101u) << "the push's zero step, then one step a frame";
    for (std::size_t i = 1; i < deltas.size(); ++i)
        ASSERT_NEAR(deltas[i], 1e-6f, 1e-8f) << "step " << i;
}

TEST_F(TweeningTest, TheSegmentLimitLogsAndDropsTheTween) {
    // One segment of two tweens, so the third push finds no room; its tween is released and the
    // handle is dead.
    Start(500, 1, 2);
    engine::LogCapture log;
    TweenHandle dropped;
    for (int i = 0; i < 3; ++i) {
        TweenHandle h = Tween::Create(10);
        if (i == 2) dropped = h;
        h.Push(UpdateType::Segmented);
    }
    EXPECT_TRUE(log.Contains(engine::LogType::Error,
                             "TWEENING: SegmentedEngine: segements capacity exceeded!"));
    EXPECT_EQ(Segmented().RunningCount(), 2);
    EXPECT_FALSE(dropped.IsAlive());
}

TEST_F(TweeningTest, AnEmptiedSegmentLeavesInTheSameFrameAndTheNextOneStepsNextFrame) {
    // Segments of one tween, so the two tweens sit in separate segments. The first lasts 0.01 s,
    // less than a frame of 1/60 s, and completes in the first step.
    Start(500, 100, 1);
    int secondSteps = 0;
    Tween::Create(0.01f).Push(UpdateType::Segmented);
    Tween::Create(100).AddOnUpdate([&] { ++secondSteps; }).Push(UpdateType::Segmented);
    ASSERT_EQ(Segmented().segments.size(), 2u);
    world.Step();
    EXPECT_EQ(Segmented().segments.size(), 1u);
    // Still the zero step of the push, because this frame belonged to the first segment. Removing
    // that segment moves the second one forward in the list, and it must not be skipped in the
    // next frame.
    EXPECT_EQ(secondSteps, 1);
    world.Step();
    EXPECT_EQ(secondSteps, 2);
}

TEST_F(TweeningTest, EndingTheRunReleasesEveryHeldTween) {
    Start();
    TweenHandle held = Tween::Create(10);
    held.Push(UpdateType::LateFrame);
    TweenHandle segmented = Tween::Create(10);
    segmented.Push(UpdateType::Segmented);
    // The engines share this object, so destroying it ends them together. They release the tweens
    // they hold and leave the registry, which lets a later run build them again.
    engine::DestroyImmediate(Frame().gameObject());
    EXPECT_FALSE(held.IsAlive());
    EXPECT_FALSE(segmented.IsAlive());
    EXPECT_TRUE(TweenEngines::EnumerateEngines().empty());
}

} // namespace
} // namespace korvane::Tweening::test
