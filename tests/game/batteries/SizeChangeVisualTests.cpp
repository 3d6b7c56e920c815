// The hole's collector: contacts add up over a quiet window, the sum goes to the count in one
// step (halves to even), a pop-up shows it and the rim flashes; the size limits decide whether
// gates and traps count at all.
#include "engine/core/LogCapture.h"
#include "tests/game/batteries/CollectorFixture.h"
#include "tests/support/Near.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using game::BatteryCountManager;
using game::test::CollectorTest;

// Drops objects onto the collector, runs frames past its 0.5 s window and reads what came out: the
// count, the events, the pop-up and the rim colour. BuildHole has to come first, since the touch
// helpers place things at the collector's position, and a contact is noticed only in a later
// physics step. Single sums are covered by a table of cases, while bursts, an object with two
// roles and disabling have tests of their own.
class SizeChangeVisualTest : public CollectorTest {};

// The last battery is followed by 6 frames in the loop and 21 in the first wait, 27 in all and
// short of the 30 of the window. The next 6 frames take it past the end.
TEST_F(SizeChangeVisualTest, ABurstOfFiveBatteriesIsAppliedInOneStepAfterTheQuietWindow) {
    BuildHole(0);
    for (int i = 0; i < 5; ++i) {
        Touch<game::Battery>("Battery");
        world.Step(6); // 0.1 s between contacts, each restarting the window
    }
    Wait(0.5 - 0.1 - 0.05); // short of the window after the last contact
    // The first contact is about 0.85 s old here, so a count still at 0 shows that later contacts
    // did restart the window.
    EXPECT_EQ(BatteryCountManager::BatteriesCount, 0);
    EXPECT_TRUE(PopUps().empty());

    Wait(0.1);
    EXPECT_EQ(BatteryCountManager::BatteriesCount, 5);
    EXPECT_EQ(model.heard, std::vector<std::string>{"long"}) << "one animated change";
    ASSERT_EQ(PopUps().size(), 1u);
    game::ResultPopUp& popUp = *PopUps()[0];
    EXPECT_TRUE(popUp.PositiveTransform->gameObject().activeSelf());
    EXPECT_FALSE(popUp.NegativeTransform->gameObject().activeSelf());
    EXPECT_EQ(popUp.TextPositive->text(), "5");
    EXPECT_EQ(Emission(), feedback->_goodColor);

    EXPECT_EQ(popUp.transform().parent(), carrier) << "beside its spawn point";
    // The fixture tilts the spawn point by 30 degrees, so a pop-up that kept its own rotation
    // would fail this.
    EXPECT_TRUE(engine::test::SameRotation(spawn->rotation(), popUp.transform().rotation()));
    Wait(0.05);
    EXPECT_FLOAT_EQ(collector->ChangeValue, 0) << "cleared 0.025 s after it was applied";
    Wait(1.9);
    EXPECT_NEAR(popUp.transform().localPosition().y, 20, 1e-3) << "risen in 1.9 s";
    // The pop-up is gone after this wait, so the reference popUp must not be used below.
    Wait(0.1);
    EXPECT_TRUE(PopUps().empty()) << "gone after 2 s";
    EXPECT_EQ(BatteryCountManager::BatteriesCount, 5);
}

// What a case makes the hole touch.
using Touching = std::function<void(CollectorTest&)>;

struct SumCase {
    const char* name;
    std::int32_t start;
    Touching touch;
    std::int32_t after;
    std::vector<std::string> events;
    const char* shown; // "+n" on the positive variant, "-n" on the negative one, "" for no pop-up
};
// GoogleTest calls this to print a parameter; without it a failure would show the struct as raw
// bytes.
void PrintTo(const SumCase& c, std::ostream* out) { *out << c.name; }

// These helpers return a function and touch nothing yet, because the table is built when the tests
// are registered, before a fixture exists.
Touching Battery() {
    return [](CollectorTest& t) { t.Touch<game::Battery>("Battery"); };
}
Touching Negative() {
    return [](CollectorTest& t) { t.Touch<game::NegativeObject>("Negative"); };
}
Touching Gate(std::int32_t parameter) {
    // The parameter is captured by value since the helper has returned long before the function is
    // called.
    return [parameter](CollectorTest& t) { t.TouchGate(parameter); };
}
Touching TrapOf(std::int32_t value) {
    return [value](CollectorTest& t) { t.TouchTrap(value); };
}
Touching SizeChange(float value) {
    return [value](CollectorTest& t) { t.TouchSizeChange(value); };
}
// Both objects are made with no frame between them, so their contacts fall into the same window
// and are summed: a battery and a negative object give 1 - 1 = 0.
Touching Both(Touching a, Touching b) {
    return [a, b](CollectorTest& t) {
        a(t);
        b(t);
    };
}

class CollectorSums : public CollectorTest, public ::testing::WithParamInterface<SumCase> {};

// Halves go to the even number: 2.5 adds 2, 3.5 adds 4 and -2.5 takes 2. A positive gate still
// counts at 20 batteries, where the size 1 + 0.1 * 20 is exactly 3, but not at 21. Negative gates
// and traps are ignored at 0 batteries, where the size is the minimum 1. A loss may pass zero: 2 -
// 4 leaves -2.
TEST_P(CollectorSums, TheSumOfOneWindowReachesTheCountOnce) {
    const SumCase& c = GetParam();
    BuildHole(c.start);
    c.touch(*this);
    // 36 frames are past the 30 of the window and well within the 2 s that a pop-up stays.
    Wait(0.6);
    EXPECT_EQ(BatteryCountManager::BatteriesCount, c.after);
    EXPECT_EQ(model.heard, c.events);
    const std::string shown = c.shown;
    const std::vector<game::ResultPopUp*> popUps = PopUps();
    if (shown.empty()) {
        EXPECT_TRUE(popUps.empty());
        return;
    }
    ASSERT_EQ(popUps.size(), 1u);
    // The sign exists only in the table, where it picks the variant; the text itself has just the
    // digits, hence substr(1). A sum of 0 is written "+0" because it appears on the positive
    // variant.
    const bool positive = shown[0] == '+';
    const game::ResultPopUp& popUp = *popUps[0];
    EXPECT_EQ(popUp.PositiveTransform->gameObject().activeSelf(), positive);
    EXPECT_EQ(popUp.NegativeTransform->gameObject().activeSelf(), !positive);
    EXPECT_EQ((positive ? popUp.TextPositive : popUp.TextNegative)->text(), shown.substr(1));
    EXPECT_EQ(Emission(), positive ? feedback->_goodColor : feedback->_badColor);
}

// Sizes: 1 + 0.1 per battery, between 1 and 3.
INSTANTIATE_TEST_SUITE_P(
    Collector, CollectorSums,
    ::testing::Values(
        SumCase{"BatteryAndNegativeShowZero", 5, Both(Battery(), Negative()), 5, {"long"}, "+0"},
        SumCase{"TwoAndAHalfAddsTwo", 5, SizeChange(2.5f), 7, {"long"}, "+2"},
        SumCase{"ThreeAndAHalfAddsFour", 5, SizeChange(3.5f), 9, {"long"}, "+4"},
        SumCase{"MinusTwoAndAHalfTakesTwo", 5, SizeChange(-2.5f), 3, {"long"}, "-2"},
        SumCase{"PositiveGate", 5, Gate(5), 10, {"long"}, "+5"},
        SumCase{"PositiveGateAtTheMaximumSize", 20, Gate(5), 25, {"long"}, "+5"},
        SumCase{"PositiveGateAboveTheMaximumSize", 21, Gate(5), 21, {}, ""},
        SumCase{"NegativeGate", 5, Gate(-3), 2, {"long"}, "-3"},
        SumCase{"NegativeGateAtTheMinimumSize", 0, Gate(-3), 0, {}, ""},
        SumCase{"TrapAboveTheMinimumSize", 5, TrapOf(4), 1, {"long"}, "-4"},
        SumCase{"TrapAtTheMinimumSize", 0, TrapOf(4), 0, {}, ""},
        SumCase{"LossToExactlyZeroFails", 1, Negative(), 0, {"long", "fail"}, "-1"},
        SumCase{"TrapBelowZeroFails", 2, TrapOf(4), -2, {"long", "fail"}, "-4"}),
    [](const ::testing::TestParamInfo<SumCase>& param) { return std::string(param.param.name); });

// The battery adds 1 and the gate 2, so 5 becomes 8. The object is put together by hand because
// Touch adds a single component of the tested kind.
TEST_F(SizeChangeVisualTest, ABatteryThatIsAlsoAGateCountsAsBoth) {
    BuildHole(5);
    engine::GameObject& object = world.Create("BatteryGate");
    object.transform().SetPosition(collector->transform().position());
    // Kept inactive until the gate has its parameter and text, so it cannot be touched half set
    // up.
    object.SetActive(false);
    object.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(0.5f));
    object.AddComponent<game::Battery>();
    auto& gate = object.AddComponent<game::Gates>();
    gate.SizeChangeParameter = 2;
    gate._textMeshPro = object.AddComponent<engine::TextMesh>();
    object.SetActive(true);
    Wait(0.6);
    EXPECT_EQ(BatteryCountManager::BatteriesCount, 8);
}

TEST_F(SizeChangeVisualTest, DisablingTheCollectorDropsThePendingSum) {
    BuildHole(3);
    Touch<game::Battery>("Battery");
    Touch<game::Battery>("Battery");
    // Six frames let both contacts register while the window is still open.
    world.Step(6);
    // Switching off and on with no frame between shows that disabling itself discards the sum, and
    // that enabling does not bring it back.
    collector->SetEnabled(false);
    collector->SetEnabled(true);
    // One second is twice the window, so a surviving sum of 2 would have made the count 5.
    Wait(1);
    EXPECT_EQ(BatteryCountManager::BatteriesCount, 3);
    EXPECT_TRUE(model.heard.empty());
    EXPECT_TRUE(PopUps().empty());
}

} // namespace
