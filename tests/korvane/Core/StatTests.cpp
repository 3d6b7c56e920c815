/*
 * Checks how a stat turns a base value and its modifiers into one final number, and when it tells
 * its listeners. The tests build modifiers with small helpers, put them into a stat and compare
 * the value read back; those about announcements wrap the stat so that what it announces is
 * stored. A change leaves the result to be worked out at the next read, or at once when a listener
 * needs it. Modifiers are shared objects, told apart by identity and not by content.
 */
#include "engine/core/Exception.h"
#include "korvane/Core/Stat.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using korvane::Core::Stat;
using korvane::Core::StatModifier;
using Type = StatModifier::Type;

std::shared_ptr<StatModifier> Mod(float value, Type type) {
    return std::make_shared<StatModifier>(value, type);
}
// The explicit order replaces the default that comes from the type, so a percentage can be made to
// run before a flat amount.
std::shared_ptr<StatModifier> Mod(float value, Type type, int order) {
    return std::make_shared<StatModifier>(value, type, order);
}

// Records every value the stat announces.
struct Listened {
    Stat stat;
    std::vector<float> heard;
    explicit Listened(float base) : stat(base) {
        // Subscribing happens after the stat is built, so the base value itself is not heard. The
        // handler holds this, so a Listened has to stay where it was made: a copy's stat would
        // write into the original's list.
        stat.onValueChanged += [this](float value) { heard.push_back(value); };
    }
};

struct FinalValueCase {
    const char* name;
    float base;
    std::vector<std::shared_ptr<StatModifier>> modifiers;
    float expected;
};

TEST(StatTest, FinalValueAppliesModifiersByOrder) {
    // Worked through: 10 + 5 = 15, then .1 and .2 are summed first, giving 15 * 1.3 = 19.5.
    // Multiplied percentages compound instead, 10 * 1.5 * 1.5 = 22.5. In the split case the
    // PercentMult at 250 ends the first run of PercentAdd, so the result is 10 * 1.5 * 2 * 1.5 =
    // 45.
    const std::vector<FinalValueCase> cases{
        {"flat, then adjacent percentages summed",
         10.f,
         {Mod(5.f, Type::Flat), Mod(.1f, Type::PercentAdd), Mod(.2f, Type::PercentAdd)},
         19.5f},
        {"multiplied percentages compound",
         10.f,
         {Mod(.5f, Type::PercentMult), Mod(.5f, Type::PercentMult)},
         22.5f},
        {"an explicit order puts a percentage before a flat amount",
         10.f,
         {Mod(.5f, Type::PercentAdd, 50), Mod(5.f, Type::Flat)},
         20.f},
        {"added out of order, applied by order",
         10.f,
         {Mod(1.f, Type::PercentMult), Mod(5.f, Type::Flat)},
         30.f},
        {"percentages split by another kind make two runs",
         10.f,
         {Mod(.5f, Type::PercentAdd, 200), Mod(1.f, Type::PercentMult, 250),
          Mod(.5f, Type::PercentAdd, 260)},
         45.f},
        {"a tiny factor vanishes in the rounding", 1.f, {Mod(.00001f, Type::PercentMult)}, 1.f},
        {"rounded to four decimals", 1.23456f, {}, 1.2346f},
        {"no modifiers", 7.f, {}, 7.f},
    };
    // Each case runs twice, with the modifiers given to the constructor and then added one at a
    // time, since both ways must sort them alike. The second check reads through the conversion to
    // float instead of Value().
    for (const auto& c : cases) {
        Stat fromConstructor(c.base, c.modifiers);
        EXPECT_FLOAT_EQ(fromConstructor.Value(), c.expected) << c.name;
        Stat added(c.base);
        for (const auto& mod : c.modifiers) added.AddModifier(mod);
        EXPECT_FLOAT_EQ(static_cast<float>(added), c.expected) << c.name << " (added)";
    }
}

TEST(StatTest, ModifierOrderDefaultsToItsType) {
    const int source = 0;
    EXPECT_EQ(StatModifier(1.f, Type::Flat).order, 100);
    // A pointer as third argument is the source and leaves the order to the type; an int is the
    // order and leaves the source null.
    EXPECT_EQ(StatModifier(1.f, Type::PercentMult, &source).order, 300);
    EXPECT_EQ(StatModifier(1.f, Type::PercentAdd, 7).order, 7);
    EXPECT_EQ(StatModifier(1.f, Type::PercentAdd, 7).source, nullptr);
}

TEST(StatTest, ModifierChangesAnnounceTheNewValue) {
    Listened l(10.f);
    const auto flat = l.stat.AddModifier(Mod(5.f, Type::Flat));
    l.stat.AddModifier(Mod(1.f, Type::PercentMult));
    EXPECT_TRUE(l.stat.RemoveModifier(flat));
    EXPECT_TRUE(l.stat.RemoveAllModifiers());
    // One announcement per change: 10 + 5 = 15, doubled to 30, then 10 * 2 = 20 without the flat
    // amount, and the bare base of 10 at the end.
    EXPECT_EQ(l.heard, (std::vector<float>{15.f, 30.f, 20.f, 10.f}));
}

TEST(StatTest, RemovingWhatIsNotThereReturnsFalseSilently) {
    Listened l(10.f);
    EXPECT_FALSE(l.stat.RemoveModifier(Mod(5.f, Type::Flat)));
    EXPECT_FALSE(l.stat.RemoveAllModifiers());
    EXPECT_FALSE(l.stat.RemoveAllModifiersFromSource(&l));
    // An equal modifier is not the same modifier.
    l.stat.AddModifier(Mod(5.f, Type::Flat));
    // Adding the modifier has just announced 15; without clearing, the check for silence below
    // would fail.
    l.heard.clear();
    EXPECT_FALSE(l.stat.RemoveModifier(Mod(5.f, Type::Flat)));
    EXPECT_TRUE(l.heard.empty());
    EXPECT_FLOAT_EQ(l.stat.Value(), 15.f);
}

// The same pointer may be added twice and then counts twice, 10 + 5 + 5 = 20. One removal takes
// away a single entry, leaving 15.
TEST(StatTest, RemoveModifierTakesOneOccurrence) {
    Stat stat(10.f);
    const auto flat = Mod(5.f, Type::Flat);
    stat.AddModifier(flat);
    stat.AddModifier(flat);
    EXPECT_FLOAT_EQ(stat.Value(), 20.f);
    EXPECT_TRUE(stat.RemoveModifier(flat));
    EXPECT_FLOAT_EQ(stat.Value(), 15.f);
}

TEST(StatTest, RemoveAllModifiersFromSourceKeepsTheOthers) {
    // Sources are compared by address, so two ints with the same value still stand for two
    // different sources.
    const int buff = 0, curse = 0;
    Listened l(10.f);
    l.stat.AddModifier(std::make_shared<StatModifier>(5.f, Type::Flat, &buff));
    l.stat.AddModifier(std::make_shared<StatModifier>(1.f, Type::PercentMult, &curse));
    l.stat.AddModifier(std::make_shared<StatModifier>(.5f, Type::PercentAdd, &buff));
    l.heard.clear();
    EXPECT_TRUE(l.stat.RemoveAllModifiersFromSource(&buff));
    // Two modifiers leave but a single value is announced, 10 * 2 = 20, with no intermediate
    // result between the removals.
    EXPECT_EQ(l.heard, std::vector<float>{20.f});
    ASSERT_EQ(l.stat.StatModifiers().size(), 1u);
    EXPECT_EQ(l.stat.StatModifiers()[0]->source, &curse);
    EXPECT_FALSE(l.stat.RemoveAllModifiersFromSource(&buff));
}

// Counts the evaluations, to show the value is kept between changes.
struct CountingStat : Stat {
    using Stat::Stat;
    int evaluations = 0;
    float CalculateFinalValue() override {
        ++evaluations;
        return Stat::CalculateFinalValue();
    }
};

TEST(StatTest, ValueIsComputedOnceAfterEachChange) {
    CountingStat stat(10.f);
    stat.Value();
    stat.Value();
    EXPECT_EQ(stat.evaluations, 1);
    stat.AddModifier(Mod(5.f, Type::Flat));
    EXPECT_EQ(stat.evaluations, 1) << "nobody listens, so nothing is computed until read";
    EXPECT_FLOAT_EQ(stat.Value(), 15.f);
    stat.Value();
    EXPECT_EQ(stat.evaluations, 2);
}

TEST(StatTest, BaseValueChangesTakeEffectWithoutAnnouncement) {
    Listened l(10.f);
    l.stat.AddModifier(Mod(1.f, Type::PercentMult));
    l.heard.clear();
    // The field is written directly, so no method runs that could announce. Adding the modifier
    // already made the stat work out 20 for its listener, so the read below must notice the new
    // base: 3 * 2 = 6.
    l.stat.baseValue = 3.f;
    EXPECT_TRUE(l.heard.empty());
    EXPECT_FLOAT_EQ(l.stat.Value(), 6.f);
}

TEST(StatTest, NullModifiersAreRefused) {
    Stat stat(1.f);
    EXPECT_THROW(stat.AddModifier(nullptr), engine::ArgumentNullException);
    EXPECT_THROW(Stat(1.f, {nullptr}), engine::ArgumentNullException);
    // The refused null must not stay behind in the list.
    EXPECT_TRUE(stat.StatModifiers().empty());
}

} // namespace
