/*
 * Checks the life of a single tween: creation from a pool, push, steps through delay, cycles and
 * easing, completion or stop, and the return to the pool. Until the push, handles own the tween;
 * after it the engine does, and a handle only reaches the tween while it is alive. Time moves by
 * Frame().UpdateTweens, which takes the scaled and then the unscaled delta, and a push runs one
 * step of zero length first. Callbacks, journal entries and floats driven by modules record what
 * each step did. Steps such as 0.5 and 0.25 are exact in binary, which lets some checks compare
 * for equality.
 */
#include "TweeningFixture.h"
#include "korvane/Tweening/TweenConstructor.h"
#include "korvane/Tweening/TweenPool.h"

#include <gmock/gmock.h>

#include <limits>

namespace korvane::Tweening::test {
namespace {

using ::testing::ElementsAre;

// A relative module: moves its target by offset over a cycle, from where the cycle began.
class OffsetModule final : public TweenModule<OffsetModule> {
public:
    // Not owned: the float must outlive every step of the tween that drives it.
    float* target = nullptr;
    float offset = 0;
    // Value of the target when the cycle began. Activate takes it anew, so the next cycle builds
    // on the end of the last one.
    float from = 0;
    int loopsSeen = 0;

    // Sets both inputs on every call, because an instance taken from the pool may still hold those
    // of an earlier use.
    static PooledModule<OffsetModule> Get(float& value, float by) {
        auto module = GetInstance();
        module->target = &value;
        module->offset = by;
        return module;
    }
    bool RelativeValues() const override { return true; }
    // Computes from the stored start and not from the current value, so the result depends on the
    // progress alone and not on how many steps led there.
    void OnUpdate(float p) override { *target = from + offset * p; }
    void OnLoopCompleted() override { ++loopsSeen; }
    // Copies the inputs only; from is left out because Activate reads it from the target.
    void CopyValuesTo(OffsetModule& to) const override {
        to.target = target;
        to.offset = offset;
    }

protected:
    void Activate() override { from = *target; }
};

TEST_F(TweeningTest, PushingStartsTheTweenAtOnceAndTheEngineReleasesItAtTheStepItEnds) {
    Start();
    float value = 2;
    TweenHandle handle = Journaled(Tween::Create(1).AddModule(FloatTo(value, 4)), "t");
    handle.Push(UpdateType::Frame);
    EXPECT_THAT(journal, ElementsAre("t.start", "t.update"));
    // The zero step writes progress 0, which is the value the float already had, so the push
    // causes no jump.
    EXPECT_EQ(value, 2);
    Frame().UpdateTweens(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(value, 3);
    journal.clear();
    Frame().UpdateTweens(0.5f, 0.5f);
    EXPECT_EQ(value, 4);
    EXPECT_THAT(journal, ElementsAre("t.update", "t.complete"));
    // The step that completes the tween also removes it; no further UpdateTweens is needed.
    EXPECT_FALSE(handle.IsAlive());
    EXPECT_EQ(Frame().RunningCount(), 0);
}

TEST_F(TweeningTest, TheDelayIsWaitedOnceAndTheWholeDeltaOfItsLastStepCounts) {
    Start();
    TweenHandle handle =
        Journaled(Tween::Create(1, 0.5f), "t").SetLoopType(LoopType::Repeat).SetMaxLoopCount(2);
    handle.Push();
    EXPECT_TRUE(journal.empty()) << "the zero step falls inside the delay";
    Frame().UpdateTweens(0.3f, 0.3f);
    EXPECT_TRUE(journal.empty());
    Frame().UpdateTweens(0.3f, 0.3f);
    // The delay of 0.5 s is passed at 0.6 s. The time then becomes the full 0.3 and not the 0.1
    // left over.
    EXPECT_THAT(journal, ElementsAre("t.start", "t.update"));
    EXPECT_FLOAT_EQ(handle.GetValue()->Time(), 0.3f);
    journal.clear();
    for (int i = 0; i < 3; ++i) Frame().UpdateTweens(0.3f, 0.3f);
    // Times run 0.6, 0.9, 1.2. The third step ends the 1 s cycle, raises the loop event before its
    // update, and drops the extra 0.2.
    EXPECT_THAT(journal, ElementsAre("t.update", "t.update", "t.loop", "t.update"));
    EXPECT_EQ(handle.GetValue()->Time(), 0) << "the overshoot of a cycle end is dropped";
    Frame().UpdateTweens(0.3f, 0.3f);
    EXPECT_FLOAT_EQ(handle.GetValue()->Time(), 0.3f) << "no second delay";
}

TEST_F(TweeningTest, ALongCycleKeepsAdvancingByMicrosecondSteps) {
    Start();
    for (bool withCallback : {false, true}) { // the quick step and the full step
        SCOPED_TRACE(withCallback ? "full step" : "quick step");
        TweenHandle handle = Tween::Create(100);
        // Having an update callback is what moves the tween from the quick step to the full one,
        // so the loop covers both ways of adding up time.
        if (withCallback) handle.AddOnUpdate([] {});
        handle.Push();
        handle.GetValue()->SetTime(40); // a float sum stops growing by 1e-6 past 32 s
        for (int i = 0; i < 1000; ++i) Frame().UpdateTweens(1e-6f, 1e-6f);
        // Between 32 and 64 neighbouring floats are about 3.8e-6 apart, so adding 1e-6 to a plain
        // float 40 changes nothing. A time stuck at 40 would be off by 0.001, ten times the
        // tolerance.
        EXPECT_NEAR(handle.GetValue()->Time(), 40.001f, 1e-4f);
        // The engine holds a pushed tween, so the end of the handle's scope would not stop it from
        // running on into the next round.
        handle.StopIfAlive();
    }
}

TEST_F(TweeningTest, LoopCountsAndTypesGiveTheirNumberOfCycles) {
    Start();
    struct Case {
        LoopType type;
        int maxLoops;
        int cycles; // 0: never completes within the test
    };
    // None ignores the count. With the other types, 0 still gives one cycle, -1 gives no end, and
    // a ping-pong counts each direction as a cycle.
    const Case cases[] = {
        {LoopType::None, 5, 1},      {LoopType::PingPong, 0, 1},
        {LoopType::PingPong, 1, 1},  {LoopType::PingPong, 3, 3},
        {LoopType::Repeat, 2, 2},    {LoopType::Repeat, -1, 0},
        {LoopType::PingPong, -1, 0}, {LoopType::Repeat, std::numeric_limits<int>::max(), 0},
    };
    for (const Case& c : cases) {
        BaseTweenData data;
        data.duration = 1;
        data.loopType = c.type;
        data.maxLoopsCount = c.maxLoops;
        int loops = 0, completions = 0, steps = 0;
        TweenHandle handle = Tween::Create(data);
        handle.AddOnNewLoop([&](ITween&) { ++loops; }).AddOnComplete([&] { ++completions; }).Push();
        // Fifty steps are 25 cycles of 1 s, well past the largest finite case of 3, so a tween
        // alive afterwards counts as one that does not complete.
        while (handle.IsAlive() && steps < 50) {
            Frame().UpdateTweens(0.5f, 0.5f);
            ++steps;
        }
        const std::string label =
            "loop type " + std::to_string(int(c.type)) + ", count " + std::to_string(c.maxLoops);
        if (c.cycles == 0) {
            EXPECT_TRUE(handle.IsAlive()) << label;
            EXPECT_EQ(completions, 0) << label;
            handle.StopIfAlive();
        } else {
            EXPECT_EQ(completions, 1) << label;
            // The end of the last cycle raises the completion instead of a loop event, so three
            // cycles give two loops.
            EXPECT_EQ(loops, c.cycles - 1) << label;
            EXPECT_EQ(steps, 2 * c.cycles) << label;
        }
    }
}

TEST_F(TweeningTest, AnEndlessPingPongReportsItsMaxDurationFromTheLargestLoopCount) {
    BaseTweenData data;
    data.duration = 2;
    data.loopType = LoopType::PingPong;
    TweenHandle handle = Tween::Create(data);
    // The count was left at its default, so this is what a tween reports when no limit was set.
    EXPECT_EQ(handle.GetValue()->MaxLoopCount(), BaseTweenData::MAX_LOOP_COUNT);
    EXPECT_FLOAT_EQ(handle.GetValue()->MaxDuration(), 2.f * 2147483647.f);
    data.loopType = LoopType::None;
    // The temporary handle is the sole owner, and it lives until the end of the full expression,
    // so the tween is still valid when MaxDuration is read. Without looping the length is one
    // cycle, whatever the count.
    EXPECT_FLOAT_EQ(Tween::Create(data).GetValue()->MaxDuration(), 2.f);
    EXPECT_EQ(Tween::Create(1).SetMaxLoopCount(-3).GetValue()->MaxLoopCount(), -3)
        << "the handle takes the count as it is";
}

TEST_F(TweeningTest, PingPongMirrorsTheTimeBeforeEasingAndEndsAtTheStartAfterTwoCycles) {
    Start();
    float value = 0;
    std::vector<float> progress;
    TweenHandle handle =
        Tween::Create(1).SetEase(&Easing::Quadratic::In).SetLoopType(LoopType::PingPong);
    handle.SetMaxLoopCount(2).AddModule(FloatTo(value, 1)).AddOnUpdate([&](float p) {
        progress.push_back(p);
    });
    handle.Push();
    for (int i = 0; i < 4; ++i) Frame().UpdateTweens(0.25f, 0.25f);
    // Forward: 0, .25², .5², .75², then the cycle ends at 1 and the backward cycle starts at
    // Ease(1).
    EXPECT_THAT(progress, ElementsAre(0.f, 0.0625f, 0.25f, 0.5625f, 1.f));
    EXPECT_EQ(handle.GetValue()->Direction(), -1);
    Frame().UpdateTweens(0.25f, 0.25f);
    // Backward at 0.25 s the raw progress is 0.75, and 0.75² = 0.5625. Mirroring after the easing
    // would give 1 - 0.0625 = 0.9375.
    EXPECT_FLOAT_EQ(progress.back(), 0.5625f) << "Ease(1 - 0.25), not 1 - Ease(0.25)";
    handle.GetValue()->ResetValues();
    EXPECT_EQ(value, 0) << "raw progress 0 is the start value";
    // ResetValues writes the module's value but leaves the time alone: three more steps are enough
    // to finish the backward cycle at 1 s.
    for (int i = 0; i < 3; ++i) Frame().UpdateTweens(0.25f, 0.25f);
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(handle.IsAlive());
}

TEST_F(TweeningTest, ARelativeModuleAccumulatesOverRepeatedCycles) {
    Start();
    float x = 0;
    PooledModule<OffsetModule> module = OffsetModule::Get(x, 1);
    // Taken before the module is moved into the tween, since the handle is empty afterwards. The
    // last check reads the module through it.
    OffsetModule* observed = module.get();
    int loops = 0;
    TweenHandle handle = Tween::Create(1).SetLoopType(LoopType::Repeat).SetMaxLoopCount(2);
    handle.AddModule(std::move(module)).AddOnNewLoop([&](ITween&) { ++loops; }).Push();
    for (int i = 0; i < 4; ++i) Frame().UpdateTweens(0.5f, 0.5f);
    // The first cycle goes from 0 to 1. Activate then reads 1 as the new start, so the second ends
    // at 2; with a start kept from the push it would end at 1 again.
    EXPECT_FLOAT_EQ(x, 2);
    EXPECT_EQ(loops, 1);
    EXPECT_FALSE(handle.IsAlive());
    EXPECT_EQ(observed->GetTween(), nullptr) << "released to its pool with the tween";
}

TEST_F(TweeningTest, CompleteEndsOnlyTheRunningCycleOfALoopingTween) {
    Start();
    float value = 0;
    TweenHandle looping =
        Journaled(Tween::Create(1).SetLoopType(LoopType::Repeat).SetMaxLoopCount(2), "t");
    looping.AddModule(FloatTo(value, 1)).Push();
    journal.clear();
    looping.CompleteIfAlive();
    // The first call ends cycle one as a normal cycle end would, with the loop event and then an
    // update at the start of the next.
    EXPECT_THAT(journal, ElementsAre("t.loop", "t.update"));
    // The count starts at 1, so 2 means that the second cycle is running.
    EXPECT_EQ(looping.GetValue()->CurrentLoopCount(), 2);
    looping.CompleteIfAlive();
    EXPECT_THAT(journal, ElementsAre("t.loop", "t.update", "t.update", "t.complete"));
    EXPECT_EQ(value, 1);
    looping.CompleteIfAlive();
    EXPECT_EQ(journal.size(), 4u) << "a stopped tween does nothing";

    TweenHandle delayed = Journaled(Tween::Create(1, 5), "d");
    delayed.Push();
    // Completing inside the 5 s delay skips the rest of it, and the start is still raised before
    // the update and the completion.
    delayed.CompleteIfAlive();
    EXPECT_THAT(std::vector<std::string>(journal.end() - 3, journal.end()),
                ElementsAre("d.start", "d.update", "d.complete"));
}

TEST_F(TweeningTest, ADurationOfZeroNeverCompletesAndStaysUntilStopped) {
    Start();
    float value = 0;
    int updates = 0;
    TweenHandle handle =
        Tween::Create(0).AddModule(FloatTo(value, 1)).AddOnUpdate([&] { ++updates; });
    handle.Push();
    handle.CompleteIfAlive();
    for (int i = 0; i < 5; ++i) Frame().UpdateTweens(1, 1);
    EXPECT_TRUE(handle.IsAlive());
    // One update from the push, one from CompleteIfAlive and five from the steps. Completing does
    // not end such a tween; it only runs another update.
    EXPECT_EQ(updates, 7);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(handle.GetValue()->RawProgress(), 0);
    handle.StopIfAlive();
    // Stopping only marks the tween; the engine lets go of it at its next step.
    Frame().UpdateTweens(1, 1);
    EXPECT_FALSE(handle.IsAlive());
}

TEST_F(TweeningTest, StopRaisesCompletionOnlyWhenAskedAndNeverTwice) {
    Start();
    int completions = 0;
    TweenHandle handle = Tween::Create(1).AddOnComplete([&] { ++completions; });
    handle.Push();
    handle.StopIfAlive(true);
    handle.StopIfAlive(true);
    EXPECT_EQ(completions, 1);
    Frame().UpdateTweens(1, 1);
    // The step that removes the stopped tween must not raise the completion again.
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(handle.IsAlive());
    // The tween is gone by now, so this call, like the one on the empty handle, must simply do
    // nothing.
    handle.StopIfAlive(true);
    TweenHandle::Empty().StopIfAlive(true);
    EXPECT_FALSE(TweenHandle::Empty().IsAlive());
}

TEST_F(TweeningTest, PauseChangesAreRaisedOnlyOnAChangeAndIgnoringTheTimeScaleUsesUnscaledTime) {
    Start();
    std::vector<bool> changes;
    TweenHandle handle = Tween::Create(10).AddOnPauseChanged(
        [&](ITween&, bool paused) { changes.push_back(paused); });
    handle.SetIgnoreTimescale(true).Push();
    handle.SetPauseIfAlive(true);
    handle.SetPauseIfAlive(true);
    handle.SetPauseIfAlive(false);
    // Three calls but two changes: the second asks for the state the tween is already in.
    EXPECT_THAT(changes, ElementsAre(true, false));
    // A scaled delta of 0, as when the game's time scale is 0; the tween advances by the second
    // argument.
    Frame().UpdateTweens(0, 0.25f);
    EXPECT_FLOAT_EQ(handle.GetValue()->Time(), 0.25f);
}

TEST_F(TweeningTest, MisuseIsLoggedOrRaisedWithTheExactTexts) {
    Start();
    engine::LogCapture log;
    float value = 0;
    TweenHandle handle = Tween::Create(1);
    // A second owning handle, made before the push. It separates the two refusals below: handle
    // has given up its reference by then, copy has not.
    TweenHandle copy = handle;
    handle.Push();
    handle.GetValue()->AddModule(FloatTo(value, 1));
    EXPECT_TRUE(log.Contains(engine::LogType::Error,
                             "TWEENING: Cannot AddModule module if Tween already pushed."));
    EXPECT_EQ(handle.GetValue()->ModuleCount(), 0u);
    try {
        handle.Push();
        FAIL() << "a second push of one handle was accepted";
    } catch (const engine::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "Strong reference is already dispossed");
    }
    // The refused push both logged the tween's error and threw the handle's exception.
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "TWEENING: Tween already pushed."));
    // This handle still had its own reference to give up, so the tween's error is logged a second
    // time but nothing is thrown.
    copy.Push();
    const auto messages = log.messages();
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "TWEENING: Tween already pushed."), 2);

    // The tween is disposed by hand while the temporary handle still owns it. The handle's
    // destructor runs at the end of this statement and must not dispose it again.
    Tween::Create(1).GetValue()->Dispose();
    EXPECT_FALSE(log.Contains("Tween.Dispose() called multiple times"))
        << "the handle saw its tween go";
}

TEST_F(TweeningTest, AnUnpushedTweenDiesWithItsLastHandleAndAReleasedTweenIsNeverReachedAgain) {
    Start();
    auto& pool = TweenPool<Tween>::Instance();
    // Later counts are compared with these and not with zero, so objects still active from
    // elsewhere do not disturb the test.
    const std::size_t active = pool.CountActive();
    const int modulesActive = ValueModule<float>::Pool().CountActive();
    float value = 0;
    {
        TweenHandle first = Tween::Create(1).AddModule(FloatTo(value, 1));
        TweenHandle second = first;
        // Drops the first of two owners; the tween must go back to the pool only when second
        // leaves the block.
        first = TweenHandle::Empty();
        EXPECT_TRUE(second.IsAlive()) << "a copy keeps it";
        EXPECT_EQ(pool.CountActive(), active + 1);
    }
    EXPECT_EQ(pool.CountActive(), active);
    EXPECT_EQ(ValueModule<float>::Pool().CountActive(), modulesActive) << "its module went back";

    TweenHandle finished = Tween::Create(0.1f);
    finished.Push();
    // Kept to compare addresses only; the object goes back to the pool in the next step.
    Tween* old = finished.GetValue();
    Frame().UpdateTweens(1, 1);
    TweenHandle reuse = Tween::Create(5);
    EXPECT_EQ(reuse.GetValue(), old) << "the pool handed the same object out again";
    // Both handles refer to the same address now, so a handle has to tell one use of a pooled
    // object from the next and cannot rely on the pointer.
    EXPECT_FALSE(finished.IsAlive());
    finished.StopIfAlive();
    EXPECT_FALSE(reuse.GetValue()->Stopped()) << "the old handle does not reach the new tween";
}

TEST_F(TweeningTest, TheCallbackFormsReceiveWhatTheirTypesPromise) {
    Start();
    std::vector<std::string> seen;
    TweenHandle handle = Tween::Create(1).SetEase(&Easing::Quadratic::Out);
    handle.AddOnStart([&](ITween&) { seen.push_back("start(tween)"); })
        .AddOnUpdate([&](float p, float raw) {
            seen.push_back("raw " + std::to_string(p) + " " + std::to_string(raw));
        })
        .AddOnUpdate([&](Tween& t) { seen.push_back("casted " + std::to_string(t.RawProgress())); })
        .AddOnComplete([&](Tween&) { seen.push_back("casted complete"); })
        .AddOnComplete([&](ITween&) { seen.push_back("complete(tween)"); })
        .Push();
    // Drops the start and the updates of the push's zero step.
    seen.clear();
    Frame().UpdateTweens(0.5f, 0.5f);
    // Quadratic Out at 0.5 is 1 - 0.5² = 0.75, so the first number is the eased progress and the
    // second the raw one. Callbacks run in the order they were added.
    EXPECT_THAT(seen, ElementsAre("raw 0.750000 0.500000", "casted 0.500000"));
    seen.clear();
    handle.CompleteIfAlive();
    EXPECT_THAT(seen, ElementsAre("raw 1.000000 1.000000", "casted 1.000000", "casted complete",
                                  "complete(tween)"));
}

TEST_F(TweeningTest, ACurveEaseIsEvaluatedAtTheRawProgress) {
    Start();
    BaseTweenData data;
    data.duration = 1;
    data.ease = EaseAggregator(engine::AnimationCurve::Linear(0, 0, 1, 2));
    float eased = -1;
    TweenHandle handle = Tween::Create(data).AddOnUpdate([&](float p) { eased = p; });
    handle.Push();
    Frame().UpdateTweens(0.25f, 0.25f);
    // The curve runs from 0 to 2 over the cycle, so it gives 2 x 0.25 = 0.5. A linear ease would
    // leave 0.25.
    EXPECT_FLOAT_EQ(eased, 0.5f);
}

TEST_F(TweeningTest, APooledTweenKeepsNoCustomEaseOfItsPreviousUser) {
    Start();
    const TweenDelegates::Ease half([](float k) { return k * 0.5f; });
    const TweenDelegates::Ease third([](float k) { return k / 3; });
    float value = 0;
    TweenHandle first = Tween::Create(1).SetEase(half).AddModule(FloatTo(value, 1));
    // Replacing one custom ease by another, then by a preset and back, keeps the latest.
    first.SetEase(third).SetEase(&Easing::Cubic::In).SetEase(half);
    EXPECT_TRUE(first.GetValue()->Ease() == half);
    const Tween* released = first.GetValue();
    first.Push();
    Frame().UpdateTweens(0.5f, 0.5f);
    // At raw 0.5 each ease gives another value: half 0.25, third about 0.167, cubic 0.125 and
    // linear 0.5. So 0.25 shows that the last one set is in use.
    EXPECT_FLOAT_EQ(value, 0.25f);
    first.CompleteIfAlive();
    // A step of no length is enough for the engine to release the completed tween.
    Frame().UpdateTweens(0, 0);
    ASSERT_FALSE(first.IsAlive());

    // The released tween object is the next one handed out; it starts linear again.
    value = 0;
    TweenHandle second = Tween::Create(1).AddModule(FloatTo(value, 1));
    // Has to hold for the rest to mean anything: a different object could not carry over the old
    // ease.
    ASSERT_EQ(second.GetValue(), released);
    EXPECT_EQ(Easing::IndexOf(second.GetValue()->Ease()), 0);
    second.Push();
    Frame().UpdateTweens(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweeningTest, AConstructorScopePushesItsTweenWhenItEnds) {
    Start();
    TweenHandle handle;
    {
        // Fills handle at once, so the tween can still be set up inside the block; the push comes
        // from the destructor.
        TweenConstructor scope(2, UpdateType::LateFrame, handle);
        EXPECT_FALSE(handle.GetValue()->Pushed());
    }
    ASSERT_TRUE(handle.IsAlive());
    EXPECT_TRUE(handle.GetValue()->Pushed());
    // The update type given to the constructor decides which engine runs the tween.
    EXPECT_EQ(TweenEngines::GetEngine(UpdateType::LateFrame).RunningCount(), 1);
}

} // namespace
} // namespace korvane::Tweening::test
