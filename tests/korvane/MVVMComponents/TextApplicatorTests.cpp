// The text applicator writes its entries' property values into the authored text, smoothing
// numbers over the smoothing time, and writes the text only when it changes.
#include "engine/core/NumberCulture.h"
#include "engine/loop/Time.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/canvas/Text.h"
#include "korvane/MVVM/BigNumbersFormatter.h"
#include "korvane/MVVM/DataModelBinder.h"
#include "korvane/MVVM/MVVMExtensions.h"
#include "korvane/MVVMComponents/TextApplicator.h"
#include "tests/korvane/MVVMComponents/ApplicatorFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace korvane::MVVM;
using Entry = TextApplicator::Entry;

// Builds labels over the members of one model, so a test can change a member by id and read the
// effect on the label.
class TextApplicatorTest : public korvane::MVVM::test::ApplicatorTest {
protected:
    // An inactive text with an applicator over it; activate it to start.
    TextApplicator& Label(const std::string& authored, std::vector<Entry> entries,
                          engine::GameObject* parent = nullptr) {
        engine::GameObject& object = Inactive("Label", parent);
        auto& text = object.AddComponent<engine::ui::Text>();
        text.SetText(authored);
        auto& applicator = object.AddComponent<TextApplicator>();
        // These are filled while the object is inactive: activation makes the applicator read the
        // authored text and write its first output, so setting them later would miss that pass.
        applicator.TextComponent() = TextTarget(&text);
        applicator.TextParts() = std::move(entries);
        return applicator;
    }
    // An entry ties a member to the piece of authored text it replaces. With 0 digits a float such
    // as 100.4 reads 100.
    Entry Number(const char* id, std::string wildcard, int digits = 0, bool smooth = false) {
        Entry entry;
        entry.property = Property<>(&member<DataModelProperty<>>(id));
        entry.wildcard = std::move(wildcard);
        entry.maxDigitsAfterPoint = digits;
        entry.smooth = smooth;
        return entry;
    }
};

TEST_F(TextApplicatorTest, EntriesFillTheirWildcardsInTheAuthoredText) {
    member("money").SetValue(1500);
    member("count").SetValue(15000);
    member<FloatProperty>("price").SetValue(2.5f);
    member<StringProperty>("name").SetValue("Bob");
    Entry empty;
    empty.wildcard = "X";
    struct Case {
        const char* what;
        std::string authored;
        std::vector<Entry> entries;
        bool bigNumbers;
        std::string shown;
    };
    // The two big-number rows sit on either side of 10,000: 1500 stays as it is and 15000 becomes
    // 15K. The last row lists B before A although A comes first in the text, so the result must
    // not depend on entry order.
    const std::vector<Case> cases = {
        {"a number", "Money: X", {Number("money", "X")}, false, "Money: 1500"},
        {"a big number below 10,000", "Money: X", {Number("money", "X")}, true, "Money: 1500"},
        {"a big number", "Money: X", {Number("count", "X")}, true, "Money: 15K"},
        {"decimals without trailing zeros", "$P", {Number("price", "P", 2)}, false, "$2.5"},
        {"an empty wildcard is the whole text", "anything", {Number("name", "")}, false, "Bob"},
        {"only the first occurrence", "X of X", {Number("money", "X")}, false, "1500 of X"},
        {"an empty reference shows nothing", "Money: X", {empty}, false, "Money: "},
        {"entries listed out of text order",
         "A / B",
         {Number("name", "B"), Number("money", "A")},
         false,
         "1500 / Bob"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextApplicator& applicator = Label(c.authored, c.entries);
        applicator.SetUseBigNumbersFormatter(c.bigNumbers);
        applicator.gameObject().SetActive(true);
        EXPECT_EQ(applicator.Text(), c.shown);
        // The authored text with its wildcards is kept apart from the output; later rebuilds need
        // it because the shown text no longer contains them.
        EXPECT_EQ(applicator.DefaultText(), c.authored);
        world.Step();
        EXPECT_EQ(applicator.Text(), c.shown);
    }
}

// Fifteen frames bring the number halfway, so a full run takes about thirty; the one frame beyond
// that is a margin for rounding in the summed frame times.
TEST_F(TextApplicatorTest, ANumberCountsToItsValueOverTheSmoothingTime) {
    member("money").SetValue(100);
    TextApplicator& applicator = Label("$X", {Number("money", "X", 0, true)});
    applicator.gameObject().SetActive(true);
    EXPECT_EQ(applicator.Text(), "$0") << "a panel enabled the first time counts up from 0";
    world.Step(15);
    EXPECT_EQ(applicator.Text(), "$50");
    world.Step(16);
    EXPECT_EQ(applicator.Text(), "$100");

    member("money").SetValue(200);
    // A new value starts the run and does not jump. One frame later the number has moved a
    // thirtieth of the 100 to go, 100 + 3.3, shown as 103.
    EXPECT_EQ(applicator.Text(), "$100");
    world.Step(1);
    EXPECT_EQ(applicator.Text(), "$103");
    world.Step(14);
    EXPECT_EQ(applicator.Text(), "$150");
    world.Step(16);
    EXPECT_EQ(applicator.Text(), "$200") << "ends exactly on the value";

    TextApplicator& instant = Label("$X", {Number("money", "X")});
    instant.gameObject().SetActive(true);
    member("money").SetValue(300);
    EXPECT_EQ(instant.Text(), "$300") << "without smoothing at once";
}

TEST_F(TextApplicatorTest, SmoothingRunsOnRealOrGameTimeAsTheSettingsSay) {
    for (const bool ignoreTimescale : {true, false}) {
        SCOPED_TRACE(ignoreTimescale ? "real time" : "game time");
        member("money").SetValue(0);
        TextApplicator& applicator = Label("X", {Number("money", "X", 0, true)});
        applicator.Smoothing().ignoreTimescale = ignoreTimescale;
        applicator.gameObject().SetActive(true);
        // With the time scale at 0, game time stands still while real time goes on, so after
        // fifteen frames the real-time label is halfway to 60 and the game-time one has not left
        // 0.
        engine::Time::SetTimeScale(0);
        world.Step(1); // the time scale applies from the next frame
        member("money").SetValue(60);
        world.Step(15);
        EXPECT_EQ(applicator.Text(), ignoreTimescale ? "30" : "0");
        // The time scale is global, so it is put back for the next pass and for later tests.
        engine::Time::SetTimeScale(1);
    }
}

TEST_F(TextApplicatorTest, InvisibleStepsAndRestingValuesDoNotRewriteTheText) {
    member<FloatProperty>("price").SetValue(100);
    engine::GameObject& world3d = world.Create("Gate");
    auto& mesh = world3d.AddComponent<engine::TextMesh>();
    TextApplicator& applicator = Label("X", {Number("price", "X", 0, true)});
    applicator.TextDuplicate() = TextTarget(&mesh);
    applicator.gameObject().SetActive(true);
    world.Step(31);
    EXPECT_EQ(mesh.text(), "100") << "the duplicate shows the same output";

    // The applicator does not notice text written directly into its target, so a marker put there
    // stays until the next rebuild; finding it intact proves that nothing was written.
    auto& text = *applicator.GetComponent<engine::ui::Text>();
    text.SetText("untouched");
    member<FloatProperty>("price").SetValue(100.4f);
    text.SetText("untouched"); // the change itself rebuilds once
    // On the way from 100 to 100.4 the number reads 100 at every step with 0 digits, so no frame
    // gives new output. The run's end still rebuilds once, which replaces the marker.
    world.Step(29);
    EXPECT_EQ(text.text(), "untouched") << "no rebuild before the smoothing ends";
    world.Step(2);
    EXPECT_EQ(text.text(), "100");
    text.SetText("untouched");
    world.Step(5);
    EXPECT_EQ(text.text(), "untouched") << "a resting text is not written";
}

TEST_F(TextApplicatorTest, ClonedPanelsShowTheirOwnValues) {
    engine::ScopedCultureOverride culture("en_US");
    std::vector<TextApplicator*> texts;
    std::vector<DataModelBinder*> binders;
    for (const char* name : {"A", "B"}) {
        engine::GameObject& panel = Inactive(name);
        auto& binder = panel.AddComponent<DataModelBinder>();
        binder.SetModelDefinition(&wallet());
        // Each binder gets a copy of the model, so the two panels hold separate money members and
        // the 99 written to the original below reaches neither label.
        binder.SetCloneDefinition(true);
        binders.push_back(&binder);
        texts.push_back(&Label("Money: X", {Number("money", "X")}, &panel));
        texts.back()->gameObject().SetActive(true);
        panel.SetActive(true);
    }
    world.Step();
    auto moneyOf = [](DataModelBinder& binder) -> IntProperty& {
        DataModelMember* found = nullptr;
        EXPECT_TRUE(MVVMExtensions::TryGetMember(*binder.CurrentModel(), "money", found));
        return dynamic_cast<IntProperty&>(*found);
    };
    moneyOf(*binders[0]).SetValue(7);
    moneyOf(*binders[1]).SetValue(1234567);
    member("money").SetValue(99);
    EXPECT_EQ(texts[0]->Text(), "Money: 7");
    EXPECT_EQ(texts[1]->Text(), "Money: 1234567");

    // Changing the formatter alone does not rebuild. InvokeUpdate announces the member again
    // without a new value, and then 1234567 is shown in thousands, 1234.567 rounded to 1,235K,
    // with the comma from the en_US culture set above.
    texts[1]->SetFormatter(std::make_shared<BigNumbersFormatter>());
    EXPECT_EQ(texts[1]->Text(), "Money: 1234567") << "the formatter writes from the next rebuild";
    moneyOf(*binders[1]).InvokeUpdate();
    EXPECT_EQ(texts[1]->Text(), "Money: 1,235K");
}

} // namespace
