/*
 * Pins how a DynamicText cuts an authored string at its wildcarts, takes values for the cut-out
 * blocks, formats them and moves numbers gradually to a new target. The tests share one path: make
 * definitions with Text or Number, construct the text with lerp settings and a formatter, hand
 * over values, read Output(). SetBlocksValues leaves a fresh output behind, whereas after
 * SetBlockValue the tests call RebuildOutput or let Advance rebuild. Smoothing is observed through
 * Frames, which turns time steps into the list of rebuilt outputs.
 */
#include "engine/core/Exception.h"
#include "engine/core/NumberCulture.h"
#include "korvane/MVVM/BigNumbersFormatter.h"
#include "korvane/MVVM/DynamicText.h"
#include "korvane/MVVM/IDynamicTextStringSelector.h"

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace korvane::MVVM {
namespace {

using Definition = DynamicText::TextBlockDefenition;

// The false marks a block that is no number, so its value goes in as text and the number formatter
// leaves it alone.
Definition Text(std::string wildcart) { return Definition(false, std::move(wildcart)); }
// digits is the largest number of decimals shown and must lie in 0 to 6, or the DynamicText
// refuses the definition. smooth makes a new value be approached over the settings' smoothTime
// instead of shown at once.
Definition Number(std::string wildcart, int digits = 0, bool smooth = false) {
    return Definition(true, std::move(wildcart), digits, smooth);
}

std::shared_ptr<const NumbersFormatter> Plain() { return std::make_shared<NumbersFormatter>(); }

// Sets the duration only, so the default ease applies. The smoothing tests rely on that default
// being linear: a quarter of the second moves 100 to 125 on the way to 200.
LerpSettings OneSecondLinear() {
    LerpSettings settings;
    settings.smoothTime = 1;
    return settings;
}

TEST(DynamicText, ShowsANumberInsideTheAuthoredLabel) {
    const LerpSettings settings;
    const std::vector<Definition> definitions{Number("X")};
    DynamicText text("Money X", definitions, settings, Plain());
    EXPECT_EQ(text.Output(), "") << "nothing is built before the first value";
    text.SetBlocksValues(std::vector<std::any>{1500});
    EXPECT_EQ(text.Output(), "Money 1500");

    // Abbreviated numbers are written in the current culture, so the culture is fixed until the
    // end of the test to get the same text on every machine.
    engine::ScopedCultureOverride english("en_US");
    text.SetFormatter(std::make_shared<BigNumbersFormatter>());
    text.SetBlocksValues(std::vector<std::any>{15000});
    EXPECT_EQ(text.Output(), "Money 15K");
}

// Runs one table through the same steps: construct, set the values together, compare the output.
// An empty wildcart takes the place of the whole text, so "Level 1" with the value 7 becomes "7",
// not "7Level 1".
TEST(DynamicText, CutsTheTextAtTheFirstOccurrenceOfEachWildcart) {
    struct Case {
        const char* name;
        std::string authored;
        std::vector<Definition> definitions;
        std::vector<std::any> values;
        std::string output;
    };
    // Definitions and values are matched by position, so both lists in a row must have the same
    // length; a shorter value list is refused, as a later test shows.
    const std::vector<Case> cases{
        {"at the start", "X coins", {Number("X")}, {5}, "5 coins"},
        {"at the end", "coins: X", {Number("X")}, {5}, "coins: 5"},
        {"repeated", "X and X", {Number("X")}, {5}, "5 and X"},
        {"empty wildcart is the whole text", "Level 1", {Number("")}, {7}, "7"},
        {"empty text", "", {Text("")}, {std::string("hi")}, "hi"},
        {"markup is plain text", "<b>X</b>", {Text("X")}, {std::string("bold")}, "<b>bold</b>"},
        {"two in text order", "{a} of {b}", {Number("{a}"), Number("{b}")}, {1, 2}, "1 of 2"},
        {"adjacent",
         "{a}{b}!",
         {Text("{a}"), Text("{b}")},
         {std::string("x"), std::string("y")},
         "xy!"},
        // Block k is the k-th wildcart in the text and takes the k-th definition and value.
        {"listed out of text order",
         "{a} of {b}",
         {Text("{b}"), Number("{a}")},
         {std::string("x"), 7},
         "x of 7"},
    };
    // No block in the table is smooth, so the default settings have no bearing on the outputs.
    const LerpSettings settings;
    for (const Case& c : cases) {
        DynamicText text(c.authored, c.definitions, settings, Plain());
        text.SetBlocksValues(c.values);
        EXPECT_EQ(text.Output(), c.output) << c.name;
    }
}

// Checks that FindProblem and the constructor agree: what the first reports as a value, the second
// throws with the same message.
TEST(DynamicText, ReportsDefinitionsTheTextCannotTake) {
    using Kind = DynamicText::DefinitionProblem::Kind;
    struct Case {
        std::vector<Definition> definitions;
        std::size_t definition;
        Kind kind;
        std::string message;
    };
    // The overlap rows blame the later definition, index 1. In "{a} of {b}" the wildcart "of {b}"
    // covers characters 4 to 9 and "{b}" covers 7 to 9, so the second lies inside the first.
    // Listing "{a}" twice finds characters 0 to 2 both times, because the search does not move on
    // to a later occurrence.
    const std::vector<Case> cases{
        {{Text("{a}"), Text("{c}")}, 1, Kind::MissingWildcart, "Wildcart {c} not defined"},
        {{Text("{a}"), Text("{a}")},
         1,
         Kind::OverlappingWildcart,
         "Wildcart {a} overlaps wildcart {a} in the text; each wildcart must be a separate part of "
         "it"},
        {{Text("of {b}"), Text("{b}")},
         1,
         Kind::OverlappingWildcart,
         "Wildcart {b} overlaps wildcart of {b} in the text; each wildcart must be a separate part "
         "of it"},
        {{Number("{a}", 7)},
         0,
         Kind::DigitsOutOfRange,
         "Wildcart {a} shows 7 digits after the point; 0 to 6 are possible"},
        {{Number("{a}", -1)},
         0,
         Kind::DigitsOutOfRange,
         "Wildcart {a} shows -1 digits after the point; 0 to 6 are possible"},
    };
    const LerpSettings settings;
    for (const Case& c : cases) {
        const auto problem = DynamicText::FindProblem("{a} of {b}", c.definitions);
        // The result is dereferenced below, so a missing problem has to end the test here; an
        // EXPECT would carry on into an empty value.
        ASSERT_TRUE(problem) << c.message;
        EXPECT_EQ(problem->definition, c.definition) << c.message;
        EXPECT_EQ(problem->kind, c.kind) << c.message;
        EXPECT_EQ(problem->message, c.message);
        // Written as try and catch because the message is compared as well as the type, which
        // EXPECT_THROW cannot do.
        try {
            DynamicText text("{a} of {b}", c.definitions, settings, Plain());
            ADD_FAILURE() << "built despite: " << c.message;
        } catch (const engine::ArgumentException& error) {
            // c.message is a std::string, so this compares characters and not pointers.
            EXPECT_EQ(error.what(), c.message);
        }
    }
    // Six digits is the upper limit and is still accepted, while the table above shows seven being
    // refused.
    EXPECT_FALSE(DynamicText::FindProblem("{a} of {b}",
                                          std::vector<Definition>{Number("{a}", 6), Text("{b}")}));
    EXPECT_FALSE(DynamicText::FindProblem("", std::vector<Definition>{Text(""), Text("")}))
        << "two empty blocks of an empty text share no characters";
    // The formatter is required even when there is no block that could use it.
    EXPECT_THROW(DynamicText("x", {}, settings, nullptr), engine::ArgumentNullException);
}

// Goes through the ways a value can be refused: an index without a block, a value that is no
// number for a number block, and a list of the wrong length.
TEST(DynamicText, RejectsValuesItCannotPlace) {
    const LerpSettings settings;
    const std::vector<Definition> definitions{Number("{a}"), Text("{b}")};
    DynamicText text("{a} {b}", definitions, settings, Plain());
    // Counts raises of Changed. It must still be 0 after all the refused calls, including the list
    // of three values whose first two do have blocks.
    int rebuilds = 0;
    auto counting = text.Changed().Connect([&] { ++rebuilds; });

    // With two blocks the valid indices are 0 and 1, so 2 and -1 are the nearest ones outside.
    EXPECT_THROW(text.SetBlockValue(2, 1, false), engine::KeyNotFoundException);
    EXPECT_THROW(text.SetBlockValue(-1, 1, false), engine::KeyNotFoundException);
    // Block 0 is a number block and needs text that is a number as a whole, so "12px" is not read
    // as 12. An empty std::any fails too, although a text block shows it as an empty string.
    EXPECT_THROW(text.SetBlockValue(0, std::string("12px"), false), engine::FormatException);
    EXPECT_THROW(text.SetBlockValue(0, std::any(), false), engine::FormatException);
    try {
        // Too few values is reported with both counts. Too many fails with the same exception type
        // as an index that has no block.
        text.SetBlocksValues(std::vector<std::any>{1});
        ADD_FAILURE() << "too few values were taken";
    } catch (const engine::ArgumentException& error) {
        EXPECT_STREQ(error.what(),
                     "DynamicText initialized with 2 dynamic blocks, but updated with 1");
    }
    EXPECT_THROW(text.SetBlocksValues(std::vector<std::any>{1, 2, 3}),
                 engine::KeyNotFoundException);
    EXPECT_EQ(rebuilds, 0);
    std::string scratch;
    // A block made by Static has fixed text, so it refuses a value even when called directly and
    // not through a DynamicText.
    EXPECT_THROW(DynamicText::TextBlock::Static("x").SetValue(1, false, scratch),
                 engine::NotSupportedException);
}

// A value that supplies its own text: the block shows what GetTextApplicatorString returns.
struct Greeting final : IDynamicTextStringSelector {
    std::string GetTextApplicatorString() const override { return "hello"; }
};

// Covers the conversion from std::any to text for both kinds of block. Text blocks show that form
// directly, while number blocks read it back as a number and then format it.
TEST(DynamicText, ShowsEachValueInItsDefaultTextForm) {
    struct Case {
        std::any value;
        bool isNumber;
        int digits;
        const char* output;
    };
    // 9007199254740993 is 2^53 + 1. As text it keeps all its digits; as a number it is cut to 15
    // significant digits and shows as 9.00719925474099E+15. A third shows 7 digits as a float and
    // 15 as a double. The Greeting pointer is wrapped as a pointer to the interface first, because
    // std::any keeps the exact type and an any_cast to the interface pointer would not match a
    // shared_ptr<Greeting>.
    const std::vector<Case> cases{
        {std::any(), false, 0, ""},
        {true, false, 0, "True"},
        {std::int64_t{9007199254740993}, false, 0, "9007199254740993"},
        {1.0f / 3, false, 0, "0.3333333"},
        {1.0 / 3, false, 0, "0.333333333333333"},
        {std::shared_ptr<IDynamicTextStringSelector>(std::make_shared<Greeting>()), false, 0,
         "hello"},
        // A number passes through that text: a float keeps 7 digits, so 0.1f shows as 0.1.
        {0.1f, true, 6, "0.1"},
        {std::string(" 2.5 "), true, 1, "2.5"},
        {std::int64_t{9007199254740993}, true, 0, "9.00719925474099E+15"},
    };
    const LerpSettings settings;
    for (const Case& c : cases) {
        const std::vector<Definition> definitions{Definition(c.isNumber, "X", c.digits)};
        DynamicText text("X", definitions, settings, Plain());
        text.SetBlockValue(0, c.value, false);
        // Brings the output up to date after the single value, since no time is advanced here.
        text.RebuildOutput();
        EXPECT_EQ(text.Output(), c.output);
    }
}

// Advances `seconds` in steps of `step` and returns the output after each step that rebuilt it.
std::vector<std::string> Frames(DynamicText& text, float seconds, float step) {
    std::vector<std::string> shown;
    // Steps such as 0.25 and 0.5 are exact in binary, so one second at 0.25 makes exactly four
    // calls. A step that binary cannot hold could make one call more or fewer. A step that
    // rebuilds nothing leaves no entry, so the list can be shorter than the number of calls.
    for (float t = 0; t < seconds; t += step)
        if (text.Advance(step)) shown.push_back(text.Output());
    return shown;
}

TEST(DynamicText, SmoothsANumberOverTheSmoothingTime) {
    const LerpSettings settings = OneSecondLinear();
    const std::vector<Definition> definitions{Number("X", 0, true)};
    DynamicText text("X", definitions, settings, Plain());
    // Passing true places 100 at once and gives the smoothing a known start; the following false
    // makes 200 a target to move to.
    text.SetBlockValue(0, 100, true);
    text.SetBlockValue(0, 200, false);
    text.RebuildOutput();
    EXPECT_EQ(text.Output(), "100");
    // A quarter of the second covers a quarter of the distance: 100 + 0.25 * (200 - 100) = 125,
    // then 150, 175 and 200.
    EXPECT_EQ(Frames(text, 1, 0.25f), (std::vector<std::string>{"125", "150", "175", "200"}));
    EXPECT_FALSE(text.Advance(0.25f)) << "a finished smoothing rebuilds nothing";

    // The same target again starts over from the shown value, with the whole smoothing time.
    text.SetBlockValue(0, 300, false);
    EXPECT_EQ(Frames(text, 0.5f, 0.25f), (std::vector<std::string>{"225", "250"}));
    text.SetBlockValue(0, 300, false);
    // The shown value was 250, so the remaining 50 is spread over a new full second and half of it
    // gives 275. Had the earlier smoothing gone on, its second half would have ended at 300 in the
    // first of these frames.
    EXPECT_EQ(Frames(text, 1, 0.5f), (std::vector<std::string>{"275", "300"}));
}

// A smooth block that never had a value starts from 0. SetBlocksValues rebuilds before any time
// has passed, so the output is "0" first and 0.5 * 80 = 40 after half the time.
TEST(DynamicText, CountsUpFromZeroTheFirstTime) {
    const LerpSettings settings = OneSecondLinear();
    const std::vector<Definition> definitions{Number("X", 0, true)};
    DynamicText text("X", definitions, settings, Plain());
    text.SetBlocksValues(std::vector<std::any>{80});
    EXPECT_EQ(text.Output(), "0");
    EXPECT_EQ(Frames(text, 1, 0.5f), (std::vector<std::string>{"40", "80"}));
}

// Two ways to have no smoothing: the definition does not ask for it, or it does but the smoothing
// time is 0.
TEST(DynamicText, ShowsNewValuesAtOnceWithoutSmoothing) {
    LerpSettings noTime = OneSecondLinear();
    noTime.smoothTime = 0;
    struct Case {
        // Held by reference, so both settings objects are declared outside the loop and outlive
        // it.
        const LerpSettings& settings;
        bool smooth;
    };
    const LerpSettings settings = OneSecondLinear();
    for (const Case& c : {Case{settings, false}, Case{noTime, true}}) {
        const std::vector<Definition> definitions{Number("X", 0, c.smooth)};
        DynamicText text("X", definitions, c.settings, Plain());
        text.SetBlocksValues(std::vector<std::any>{200});
        EXPECT_EQ(text.Output(), "200");
        // The value arrived at once, so no smoothing is left running that Advance could move.
        EXPECT_FALSE(text.Advance(0.1f));
    }
}

// A step rebuilds the output only when the value has moved far enough to matter at the block's
// decimals, except that the end of a smoothing rebuilds regardless.
TEST(DynamicText, RebuildsOnlyForChangesTheDecimalsShow) {
    const LerpSettings settings = OneSecondLinear();
    const std::vector<Definition> definitions{Number("X", 0, true), Number("Y", 2, true)};
    DynamicText text("X Y", definitions, settings, Plain());
    // Both start values are placed without smoothing, so the steps below are measured from exactly
    // 100 and 1.
    text.SetBlockValue(0, 100, true);
    text.SetBlockValue(1, 1, true);
    text.SetBlockValue(0, 100.4, false);
    // The steps reach 100.1, 100.2 and 100.3, which show as 100 with no decimals, so three calls
    // leave an empty list.
    EXPECT_EQ(Frames(text, 0.75f, 0.25f), std::vector<std::string>{})
        << "0.1 of a whole unit never shows";
    EXPECT_TRUE(text.Advance(0.25f)) << "the end of the smoothing always lands";
    // The final 100.4 still reads "100", so the output is unchanged although Advance reported a
    // rebuild.
    EXPECT_EQ(text.Output(), "100 1");

    text.SetBlockValue(1, 1.008, false); // steps of 0.002, all below one hundredth
    // The value passes 1.002, 1.004 and 1.006 before it ends at 1.008. Since the end lands
    // regardless, a single entry means the rebuild came there and none came at 1.006, although
    // that would round to 1.01 too.
    EXPECT_EQ(Frames(text, 1, 0.25f), (std::vector<std::string>{"100 1.01"}));
}

TEST(DynamicText, FollowsTheEaseCurve) {
    LerpSettings settings = OneSecondLinear();
    settings.smoothEase = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    const std::vector<Definition> definitions{Number("X", 0, true)};
    DynamicText text("X", definitions, settings, Plain());
    // Going from 0 to 1000 makes the shown number the curve's value in thousandths.
    text.SetBlockValue(0, 1000, false);
    const std::vector<std::string> shown = Frames(text, 1, 0.25f);
    // Computes the expected text from the same curve, so the test does not depend on the curve's
    // exact shape. Rounding to a whole number matches a block with 0 digits.
    const auto at = [](float t) {
        return std::to_string(static_cast<int>(
            std::lround(1000 * engine::AnimationCurve::EaseInOut(0, 0, 1, 1).Evaluate(t))));
    };
    EXPECT_EQ(shown, (std::vector<std::string>{at(0.25f), "500", at(0.75f), "1000"}));
    // A linear curve would show 250 after a quarter of the time, so this proves the ease is
    // applied at all.
    EXPECT_LT(std::stoi(shown[0]), 250) << "eases in";
}

TEST(DynamicText, WritesNumbersWithTheFormatterOfTheLastChange) {
    engine::ScopedCultureOverride english("en_US");
    const LerpSettings settings;
    // Both blocks get the same digits, once as a number and once as text, so a difference in the
    // output can only come from the kind of block.
    const std::vector<Definition> definitions{Number("X"), Text("Y")};
    DynamicText text("X Y", definitions, settings, Plain());
    text.SetBlocksValues(std::vector<std::any>{123456, std::string("123456")});
    EXPECT_EQ(text.Output(), "123456 123456");
    // Exchanging the formatter does not touch the output. RebuildOutput then writes the stored
    // number 123456 anew as 123K, without the value being set again.
    text.SetFormatter(std::make_shared<BigNumbersFormatter>());
    EXPECT_EQ(text.Output(), "123456 123456") << "until the next rebuild";
    text.RebuildOutput();
    EXPECT_EQ(text.Output(), "123K 123456") << "text blocks are not numbers";
}

} // namespace
} // namespace korvane::MVVM
