/*
 * Checks how a sequence drives the tweens placed in it, one after another or side by side, up to
 * its own completion and release. A test calls Start(), hands tweens to a sequence at creation or
 * by Append, pushes the sequence, and then steps time by hand with Frame().UpdateTweens. Journaled
 * tweens write entries such as "A.update" into the shared journal, so the expected lists fix the
 * order of events as well as their number. The push itself already runs a step of zero length,
 * which is why several tests clear the journal right after it.
 */
#include "TweeningFixture.h"
#include "korvane/Tweening/TweenSequence.h"

#include <gmock/gmock.h>

namespace korvane::Tweening::test {
namespace {

using ::testing::ElementsAre;

TEST_F(TweeningTest, ASequentialSequenceRunsItsTweensOneAfterAnother) {
    Start();
    TweenHandle a = Journaled(Tween::Create(1), "A");
    TweenHandle b = Journaled(Tween::Create(1), "B");
    TweenSequenceHandle sequence = TweenSequence::Create(SequenceMode::Sequential, {a, b});
    sequence.AddOnComplete([&] { journal.push_back("sequence.complete"); });
    sequence.Push();
    EXPECT_THAT(journal, ElementsAre("A.start", "A.update"));
    journal.clear();
    Frame().UpdateTweens(0.5f, 0.5f);
    Frame().UpdateTweens(0.5f, 0.5f);
    // A's last step completes A but does not start B in the same step. B waits for the next
    // UpdateTweens, so two 1 s tweens take four steps of 0.5 s.
    EXPECT_THAT(journal, ElementsAre("A.update", "A.update", "A.complete"));
    journal.clear();
    Frame().UpdateTweens(0.5f, 0.5f);
    EXPECT_THAT(journal, ElementsAre("B.start", "B.update"))
        << "B's first step, with none of A's time";
    EXPECT_FLOAT_EQ(b.GetValue()->Time(), 0.5f);
    Frame().UpdateTweens(0.5f, 0.5f);
    // The journal was not cleared after the previous check, so B's first two entries appear again
    // here. The sequence's own completion must come after that of its last tween.
    EXPECT_THAT(journal,
                ElementsAre("B.start", "B.update", "B.update", "B.complete", "sequence.complete"));
    EXPECT_FALSE(sequence.IsAlive());
    EXPECT_FALSE(a.IsAlive()) << "released with the sequence";
}

TEST_F(TweeningTest, AParallelSequenceEndsWithItsLongestTween) {
    Start();
    TweenHandle a = Journaled(Tween::Create(1), "A");
    TweenHandle b =
        Journaled(Tween::Create(2).SetLoopType(LoopType::Repeat).SetMaxLoopCount(2), "B");
    TweenSequenceHandle sequence = TweenSequence::Create(SequenceMode::Parallel);
    sequence.Append(a).Append(b).AddOnComplete([&] { journal.push_back("sequence.complete"); });
    // The length counts all cycles: B runs 2 x 2 s = 4 s against 1 s for A, so the index is 1, B's
    // place in the order of appending.
    EXPECT_EQ(sequence.GetValue()->LongestTweenIndex(), 1);
    EXPECT_FALSE(a.strongReferenceExist()) << "the sequence owns an appended tween";
    sequence.Push();
    int steps = 0;
    // The cap of 20 steps ends the loop if the sequence never finishes, so a failure shows up as a
    // wrong count and not as a hang.
    while (sequence.IsAlive() && steps < 20) {
        Frame().UpdateTweens(0.5f, 0.5f);
        ++steps;
    }
    // B's 4 s in steps of 0.5 s. A ends after two of them and does not end the sequence.
    EXPECT_EQ(steps, 8);
    const auto completions =
        std::count_if(journal.begin(), journal.end(),
                      [](const std::string& s) { return s.ends_with(".complete"); });
    // One completion each from A, B and the sequence. B's first cycle end is journaled as
    // "B.loop", so it does not add a fourth.
    EXPECT_EQ(completions, 3);
    EXPECT_EQ(journal.back(), "sequence.complete");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "B.loop"), 1);
}

TEST_F(TweeningTest, AParallelTweenThatWouldEndAfterTheLongestIsCompletedByTheSequence) {
    Start();
    TweenHandle longest = Journaled(Tween::Create(1), "long");
    // Duration 0.5 s after a delay of 2 s, so left alone it would end at 2.5 s. The sequence still
    // ends with the 1 s tween, which shows that the delay does not count when the longest is
    // chosen.
    TweenHandle delayed = Journaled(Tween::Create(0.5f, 2), "delayed");
    TweenSequenceHandle sequence =
        TweenSequence::Create(SequenceMode::Parallel, {longest, delayed});
    sequence.Push();
    journal.clear();
    Frame().UpdateTweens(1, 1);
    // The 1 s step lies inside the delay, so "delayed" gets no update of its own, yet its
    // completion is still raised, after that of the longest tween.
    EXPECT_THAT(journal, ElementsAre("long.update", "long.complete", "delayed.complete"));
    EXPECT_FALSE(sequence.IsAlive());
}

TEST_F(TweeningTest, ASequenceRaisesStartedOnEveryStepAndStopsQuietlyWhenAsked) {
    Start();
    int started = 0;
    TweenHandle a = Journaled(Tween::Create(10), "A");
    TweenSequenceHandle sequence = TweenSequence::Create(SequenceMode::Sequential, {a});
    sequence.AddOnStartIfAlive([&](ITween&) { ++started; });
    sequence.Push();
    for (int i = 0; i < 9; ++i) Frame().UpdateTweens(0.1f, 0.1f);
    // One from the zero step of the push and nine from the loop.
    EXPECT_EQ(started, 10);
    journal.clear();
    sequence.StopIfAlive(false);
    // The stop reaches the contained tween at once, before the engine takes another step. The step
    // below then removes the sequence without raising a completion.
    EXPECT_TRUE(a.GetValue()->Stopped());
    Frame().UpdateTweens(0.1f, 0.1f);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(sequence.IsAlive());
}

TEST_F(TweeningTest, CompletingASequenceRaisesItsCompletedOnceAfterItsTweens) {
    Start();
    for (SequenceMode mode : {SequenceMode::Sequential, SequenceMode::Parallel}) {
        SCOPED_TRACE(int(mode));
        journal.clear();
        TweenHandle a = Journaled(Tween::Create(1), "A");
        TweenHandle b = Journaled(Tween::Create(2), "B");
        TweenSequenceHandle sequence = TweenSequence::Create(mode, {a, b});
        sequence.AddOnComplete([&] { journal.push_back("sequence.complete"); });
        sequence.Push();
        journal.clear();
        sequence.CompleteIfAlive();
        // The second call must add nothing: the first already completed the whole sequence, and
        // the list below allows each name once.
        sequence.CompleteIfAlive();
        std::vector<std::string> completions;
        std::copy_if(journal.begin(), journal.end(), std::back_inserter(completions),
                     [](const std::string& entry) { return entry.ends_with(".complete"); });
        // The same order holds in both modes. In the sequential one B is completed although its
        // turn had not come.
        EXPECT_THAT(completions, ElementsAre("A.complete", "B.complete", "sequence.complete"));
        Frame().UpdateTweens(0.1f, 0.1f);
        EXPECT_FALSE(sequence.IsAlive()) << "the engine removes a completed sequence";
    }
}

TEST_F(TweeningTest, SequenceMisuseFailsWithTheExactTexts) {
    Start();
    engine::LogCapture log;
    // Pushes through GetValue(), so the sequence's own check is tested and not the one its handle
    // makes. An exception of another type is not caught here and fails the test.
    auto expectFailure = [](TweenSequenceHandle& handle, const char* message) {
        try {
            handle.GetValue()->Push(UpdateType::Frame);
            ADD_FAILURE() << "accepted: " << message;
        } catch (const engine::InvalidOperationException& error) {
            EXPECT_STREQ(error.what(), message);
        }
    };
    TweenSequenceHandle empty = TweenSequence::Create();
    expectFailure(empty, "TweenSequence cannot start without tweens!");
    // The refused push must leave the sequence unpushed.
    EXPECT_FALSE(empty.GetValue()->Pushed());

    TweenHandle a = Tween::Create(1);
    TweenSequenceHandle sequence = TweenSequence::Create(SequenceMode::Sequential, {a});
    sequence.Push();
    expectFailure(sequence, "TweenSequence already pushed.");
    TweenHandle late = Tween::Create(1);
    // Unlike a wrong push, a late Append does not throw: it logs an error and leaves both the
    // sequence and the passed handle as they were.
    sequence.Append(late);
    EXPECT_TRUE(log.Contains(engine::LogType::Error,
                             "TWEENING: Cannot Append Tween if TweenSequence already pushed."));
    EXPECT_TRUE(late.strongReferenceExist()) << "the handle keeps owning a refused tween";
    EXPECT_EQ(sequence.GetValue()->Count(), 1);

    TweenHandle contained = Tween::Create(1);
    TweenSequenceHandle unpushed = TweenSequence::Create(SequenceMode::Sequential, {contained});
    contained.GetValue()->Push(UpdateType::Frame);
    EXPECT_TRUE(log.Contains(engine::LogType::Error,
                             "TWEENING: Cannot Push a Tween that belongs to a TweenSequence."));
    // The empty sequence, the unpushed one and the contained tween were all refused or never
    // pushed, so none of them may be counted.
    EXPECT_EQ(Frame().RunningCount(), 1) << "only the pushed sequence";

    TweenSequenceHandle other = TweenSequence::Create();
    other.Append(a);
    EXPECT_EQ(other.GetValue()->Count(), 0) << "a tween belongs to one sequence";
    EXPECT_TRUE(
        log.Contains(engine::LogType::Error,
                     "TWEENING: Cannot Append a Tween that is already pushed or in a sequence."));
}

TEST_F(TweeningTest, AnUnpushedSequenceReleasesItsTweensWithItsLastHandle) {
    Start();
    TweenHandle a = Tween::Create(1);
    {
        TweenSequenceHandle sequence = TweenSequence::Create();
        // Append moves ownership into the sequence, so the handle outside the block only observes
        // the tween and cannot keep it alive once the sequence is gone.
        sequence.Append(a);
        EXPECT_TRUE(a.IsAlive());
    }
    EXPECT_FALSE(a.IsAlive());
}

} // namespace
} // namespace korvane::Tweening::test
