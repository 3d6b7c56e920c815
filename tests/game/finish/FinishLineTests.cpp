// The finish's bar across levels and the boss fight: the bar shown at set-up, batteries added to
// it, the alternating swings and the boss's health, hit and defeat, and the end of the level.
#include "engine/render/AnimatorStateInfo.h"
#include "tests/game/finish/FinishFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using game::test::FinishTest;

// Drives a finish directly and checks what the player would see. Each test gets a finish from
// MakeFinish with a price and the fill saved so far, then steps the world before calling into it,
// so the start-up work is done. Effects are read back from the bar's texts and fill, the stored
// properties, the boss's animator flags and the event names collected in `heard`. Timed behaviour
// is checked by waiting to just before and just after the expected moment.
TEST_F(FinishTest, TheBarKeepsItsFillFromEarlierLevelsAndStartsOverOnceFull) {
    struct Case {
        float fill;
        float shownFill;
        const char* fillText;
    };
    // A fill of 7 out of 10 shows 0.7 of the bar. Fills of 10 and 12.5 have reached the price, so
    // both start over at 0, and the excess 2.5 is not carried on.
    for (const Case& c : {Case{7, 0.7f, "7"}, Case{10, 0, "0"}, Case{12.5f, 0, "0"}}) {
        SCOPED_TRACE(c.fill);
        game::FinishLine& line = MakeFinish(10, c.fill);
        world.Step(1);
        EXPECT_EQ(line._textMeshPro->text(), "10");
        EXPECT_EQ(line._textMeshPro02->text(), c.fillText);
        EXPECT_NEAR(line._fill->fillAmount(), c.shownFill, 1e-6f);
        EXPECT_EQ(line.BossHPProperty.Value(), 100);
        // The finish is switched off before the next case builds another one in the same world.
        line.gameObject().SetActive(false);
    }
}

TEST_F(FinishTest, EachLandedBatteryRaisesTheBarByOne) {
    game::FinishLine& line = MakeFinish(10, 7);
    world.Step(1);
    line.AddFillCount();
    line.AddFillCount();
    EXPECT_EQ(Property<float>("fill").Value(), 9);
    EXPECT_EQ(line._textMeshPro02->text(), "9");
    EXPECT_NEAR(line._fill->fillAmount(), 0.9f, 1e-6f);
}

TEST_F(FinishTest, FourAttacksOfThirtyDefeatTheBossAndAFifthRaisesTheDefeatAgain) {
    game::FinishLine& line = MakeFinish(10, 0);
    world.Step(1);
    for (int attack = 1; attack <= 5; ++attack) {
        SCOPED_TRACE(attack);
        heard.clear();
        line.SaberAttack();
        // Health is not held at zero: the attacks leave 70, 40, 10, -20 and -50, so the fourth and
        // the fifth both find it used up.
        EXPECT_NEAR(line.BossHPProperty.Value(), 100 - 30.f * float(attack), 1e-4f);
        const bool defeated = attack >= 4;
        const std::vector<std::string> expected =
            defeated ? std::vector<std::string>{"hp", "defeated"} : std::vector<std::string>{"hp"};
        EXPECT_EQ(heard, expected);
        EXPECT_TRUE(boss->GetBool(game::FinishLine::TAKE_DAMAGE));
        EXPECT_EQ(boss->GetBool(game::FinishLine::DIE), defeated);
        Wait(0.2);
        EXPECT_FALSE(boss->GetBool(game::FinishLine::TAKE_DAMAGE)) << "the hit is held 0.2 s";
        Wait(0.5);
    }
    EXPECT_TRUE(boss->GetCurrentAnimatorStateInfo().IsName("Dead"));
}

TEST_F(FinishTest, SwingsAlternateStartingWithTheRightOneAndReturnToRest) {
    game::FinishLine& line = MakeFinish(10, 0);
    world.Step(1);
    engine::Transform& saber = *line.Saber;
    // The strike's x tells the swings apart: 2 for the right one, 0 for the other, then 2 again.
    for (float strikeX : {2.f, 0.f, 2.f}) {
        SCOPED_TRACE(strikeX);
        line.SaberAttack();
        Wait(0.15);
        EXPECT_NEAR(saber.localPosition().x, strikeX, 1e-4f);
        EXPECT_NEAR(saber.localPosition().z, 4, 1e-4f);
        // Together with the 0.15 s above this makes 0.7 s, enough for the saber to be back at its
        // resting place.
        Wait(0.55);
        EXPECT_NEAR(saber.localPosition().x, 2.17f, 1e-4f);
        EXPECT_NEAR(saber.localPosition().z, -6.78f, 1e-4f);
        // A quaternion and its negative are the same rotation, so w may be 1 or -1 when the saber
        // is unturned.
        EXPECT_NEAR(std::abs(saber.localRotation().w), 1, 1e-5f) << "unturned";
    }
}

TEST_F(FinishTest, TheChestPaysTheBossIncomeThenCompletesTheLevelAfterTwoSeconds) {
    game::FinishLine& line = MakeFinish(10, 7);
    world.Step(1);
    line.AddFillCount();
    line.StartSpawnChestMoney();
    EXPECT_EQ(Property<int>("money").Value(), 150);
    ASSERT_NE(coinPool.PoolOrNull(), nullptr);
    EXPECT_EQ(coinPool.PoolOrNull()->CountActive(), 1) << "the coins fly to the counter";
    // The waits of 1.9 s and 0.15 s enclose the two-second mark: nothing has ended before it, and
    // everything has after.
    Wait(1.9);
    EXPECT_EQ(CompletedLevels(), 0);
    EXPECT_TRUE(heard.empty());
    Wait(0.15);
    EXPECT_EQ(CompletedLevels(), 1);
    EXPECT_EQ(heard, std::vector<std::string>{"end"});
    EXPECT_EQ(Property<float>("fill").Value(), 0);
}

TEST_F(FinishTest, TheAttackButtonIsLockedForThreeQuartersOfASecondAfterAPress) {
    MakeFinish(10, 0);
    attackButton->onClick().AddListener([this] { fight->InflictAttack(); });
    fight->gameObject().SetActive(true);
    world.Step(1);
    attackButton->Press();
    EXPECT_FALSE(attackButton->interactable());
    EXPECT_NEAR(finish->BossHPProperty.Value(), 70, 1e-4f);
    // Had this press counted, health would have dropped from 70 to 40.
    attackButton->Press(); // within the lock: refused
    EXPECT_NEAR(finish->BossHPProperty.Value(), 70, 1e-4f);
    Wait(0.7);
    EXPECT_FALSE(attackButton->interactable());
    Wait(0.1);
    EXPECT_TRUE(attackButton->interactable());
}

} // namespace
