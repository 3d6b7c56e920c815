/*
 * Checks three basic pieces of the engine core. A Ref tells an empty reference from one whose
 * object was destroyed, the log records severity and context for each entry, and a generator
 * computes values only on demand.
 */
#include "engine/core/Exception.h"
#include "engine/core/Generator.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Ref.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

// Two unrelated types, so that a cast to the wrong one can be tried.
struct Thing : Object {};
struct Other : Object {};

TEST(Ref, TellsAnEmptyReferenceFromADestroyedOne) {
    Ref<Thing> empty;
    EXPECT_FALSE(empty);
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_THROW(empty->name(), NullReferenceException);

    auto thing = std::make_unique<Thing>();
    thing->SetName("Box");
    Ref<Thing> ref(*thing);
    Ref<Object> base = ref;
    EXPECT_EQ(ref->name(), "Box");
    EXPECT_EQ(base.As<Thing>().Get(), thing.get());
    EXPECT_TRUE(base.As<Other>().IsEmpty());

    // The references do not own the object, so it dies here and both notice. From now on ref tests
    // false, as an empty one does, but IsEmpty still tells them apart, and so does the exception
    // thrown on use.
    thing.reset();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(ref.IsEmpty());
    EXPECT_TRUE(ref == nullptr);
    EXPECT_EQ(base.Get(), nullptr);
    try {
        ref->name();
        FAIL() << "a destroyed object was used";
    } catch (const MissingReferenceException& error) {
        // The message gives the type of the reference, not the object's name "Box".
        EXPECT_NE(std::string(error.what()).find("'Thing' has been destroyed"), std::string::npos);
    }
}

TEST(Log, AnnouncesEveryEntryWithItsSeverityAndContext) {
    LogCapture log;
    Thing thing;
    thing.SetName("Hole");
    Log::Warning("careful", &thing);
    Log::Exception(InvalidOperationException("TweenSequence already pushed."), &thing);
    ASSERT_EQ(log.entries().size(), 2u);
    EXPECT_EQ(log.entries()[0].type, LogType::Warning);
    EXPECT_EQ(log.entries()[0].contextName, "Hole");
    EXPECT_EQ(log.entries()[1].type, LogType::Exception);
    // The exception's kind is put in front of its message, while the warning's text needs no
    // prefix.
    EXPECT_EQ(log.entries()[1].message, "InvalidOperationException: TweenSequence already pushed.");
}

// Endless by design, so the consumer has to stop. pulled is held by reference and must outlive the
// generator.
Generator<int> Counting(int& pulled) {
    for (int i = 0;; ++i) {
        ++pulled;
        co_yield i;
    }
}

TEST(Generator, RunsOnlyAsFarAsTheConsumerPulls) {
    int pulled = 0;
    auto numbers = Counting(pulled);
    // Creating the generator runs none of its body; the first step waits for the loop.
    EXPECT_EQ(pulled, 0);
    int sum = 0;
    for (int value : numbers) {
        sum += value;
        if (value == 3) break;
    }
    // The loop takes 0, 1, 2 and 3 and leaves before asking for more: the sum is 6 after four
    // pulls, and a fifth would mean a value computed ahead.
    EXPECT_EQ(sum, 6);
    EXPECT_EQ(pulled, 4);
}

} // namespace
} // namespace engine
