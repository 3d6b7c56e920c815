// The hole reaching accumulator stations: a station with a wall stops and pins the hole, takes
// one battery per slot, fires its device and pays the income once; running out of batteries
// raises the fail event once and the lose event on every cycle after; stations without a wall and
// lane markers only do what they say.
#include "tests/game/stations/StationRig.h"

#include <gtest/gtest.h>

namespace {

using engine::HapticPreset;
using game::Accumulator;
using game::test::StationRig;

class InteractionsReactManagerTest : public engine::test::WorldTest {
protected:
    // New for each test, unlike the static BatteriesCount, which keeps its value between tests; a
    // test that checks the count sets it first.
    StationRig rig{world};
};

TEST_F(InteractionsReactManagerTest, AFullStationFiresOncePaysOnceAndTheRunGoesOn) {
    // The scene's binding of the device's end event: move on with the whole track again.
    rig.ended.Invoked().Add([this] {
        // The test supplies this binding itself, and the later checks that the hole moves again
        // and is centred at 0 depend on it.
        rig.movement->StartMove(true);
        rig.hole->ReturnRestrictions();
    });
    // Three slots against five batteries: the station can fill up and two batteries must be left
    // over.
    Accumulator& station = rig.MakeStation({.slots = 3, .hasIndicator = true});
    game::BatteryCountManager::BatteriesCount = 5;

    // Three frames are enough for the contact and the first payment only, 5 - 1 = 4.
    rig.HoleAt(station.transform().position(), 3);
    EXPECT_EQ(game::BatteryCountManager::BatteriesCount, 4) << "the first battery is paid at once";
    EXPECT_EQ(rig.movement->MovementMultiply(), 0) << "the hole stops at the wall";
    EXPECT_FLOAT_EQ(rig.hole->center.x, 2.75f) << "pinned to the right lane";

    // Long enough for the other two payments, 4 - 2 = 2, and for the device to run to its end
    // event.
    rig.world.Step(StationRig::Frames(2.5f));
    EXPECT_EQ(game::BatteryCountManager::BatteriesCount, 2);
    EXPECT_TRUE(station.BatterySlots.empty());
    // The money is 100 when no station has paid, as the test of running out shows, so one income
    // of 25 makes 125; a second would make 150.
    EXPECT_EQ(rig.money.Value(), 125);
    EXPECT_EQ(rig.Raised(rig.moneyChanged), 1);
    EXPECT_EQ(rig.Played(HapticPreset::Success), 1) << "the rocket fires once";
    EXPECT_EQ(rig.Raised(rig.ended), 1);
    EXPECT_EQ(rig.Raised(rig.fail), 0);
    EXPECT_EQ(rig.Raised(rig.loose), 0);
    EXPECT_EQ(rig.SeatedIn(station).size(), 3u);
    EXPECT_EQ(rig.Played(HapticPreset::LightImpact), 3) << "one click per seated battery";
    const engine::Transform* indicators = station._indicators.Get();
    for (int i = 0; i < indicators->childCount(); ++i)
        EXPECT_TRUE(indicators->GetChild(i).gameObject().activeSelf()) << "indicator " << i;

    EXPECT_GT(rig.movement->MovementMultiply(), 0) << "the run goes on";
    EXPECT_FLOAT_EQ(rig.hole->center.x, 0);
    // Touches the full station again for 30 frames: neither the count nor the money may change.
    rig.HoleAt(station.transform().position(), 30);
    EXPECT_EQ(game::BatteryCountManager::BatteriesCount, 2) << "a full station takes nothing more";
    EXPECT_EQ(rig.money.Value(), 125);
}

TEST_F(InteractionsReactManagerTest, RunningOutFailsOnceThenRaisesTheLoseEventEveryCycle) {
    // One slot more than there are batteries, so the station can never fill and its device must
    // not fire.
    Accumulator& station = rig.MakeStation({.slots = 3});
    game::BatteryCountManager::BatteriesCount = 2;

    rig.HoleAt(station.transform().position(), StationRig::Frames(1));
    EXPECT_EQ(game::BatteryCountManager::BatteriesCount, 0);
    EXPECT_EQ(rig.Raised(rig.fail), 1) << "the second payment empties the count";
    // How many lose events fall into the first second depends on when the count ran out, so the
    // next check uses only the difference from here.
    const int looseSoFar = rig.Raised(rig.loose);
    EXPECT_GE(looseSoFar, 1);

    rig.world.Step(StationRig::Frames(1)); // five cycles of 0.2 s
    // 1 s / 0.2 s = 5 cycles; the margin of 1 allows for a cycle falling just inside or outside
    // the stepped second.
    EXPECT_NEAR(rig.Raised(rig.loose) - looseSoFar, 5, 1);
    EXPECT_EQ(rig.Raised(rig.fail), 1);
    // Two payments out of three slots leave one open, and a slot leaves the list once it is paid.
    EXPECT_EQ(station.BatterySlots.size(), 1u);
    EXPECT_EQ(rig.SeatedIn(station).size(), 2u);
    EXPECT_EQ(rig.Raised(rig.ended), 0);
    EXPECT_EQ(rig.money.Value(), 100);
}

TEST_F(InteractionsReactManagerTest, WhatTouchingAStationOrAMarkerDoesToTheHole) {
    struct Case {
        const char* name;
        StationRig::StationSpec station;
        bool stops;
        float centerX;
    };
    // A centre of 0 means the whole track is open. The last row shows that a wall stops the hole
    // and takes a battery even when its direction pins to neither side.
    const Case cases[] = {
        {"a station without a wall", {.hasWall = false}, false, 0},
        {"a wall pinning left", {.direction = Accumulator::kPinLeft}, true, -2.75f},
        {"a wall pinning right", {.direction = Accumulator::kPinRight}, true, 2.75f},
        {"a wall with another direction", {.direction = 2}, true, 0},
    };
    float z = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the stop and the pin of the case before. Otherwise the last case, which expects
        // 0, could still read the 2.75 of the right pin.
        rig.movement->StartMove(false);
        rig.hole->ReturnRestrictions();
        game::BatteryCountManager::BatteriesCount = 10;
        StationRig::StationSpec spec = c.station;
        // Stations stand at z 15, 25, 35 and 45, so the hole does not meet one from an earlier
        // case.
        spec.position = {0, 0, z += 10};
        Accumulator& station = rig.MakeStation(spec);
        rig.HoleAt(station.transform().position(), 3);
        EXPECT_EQ(rig.movement->MovementMultiply() == 0, c.stops);
        EXPECT_FLOAT_EQ(rig.hole->center.x, c.centerX);
        // A wall takes the first battery within the three frames, 10 - 1 = 9; without a wall
        // nothing is taken.
        EXPECT_EQ(game::BatteryCountManager::BatteriesCount, c.stops ? 9 : 10);
        rig.HoleAt(rig.kAway, StationRig::Frames(2));
    }
}

TEST_F(InteractionsReactManagerTest, LaneMarkersPinTheHoleWithoutStoppingIt) {
    for (bool isLeft : {true, false}) {
        SCOPED_TRACE(isLeft ? "left" : "right");
        engine::GameObject& marker = rig.world.Create("Marker");
        // The first marker stays in the world, so the second is placed 20 units further on.
        marker.transform().SetPosition({0, 0, isLeft ? 10.0f : 30.0f});
        marker.AddComponent<engine::BoxCollider>();
        marker.AddComponent<game::Restricition>().IsLeft = isLeft;
        rig.HoleAt(marker.transform().position(), 3);
        // Nothing calls ReturnRestrictions between the passes, so the right marker has to replace
        // the left pin: -2.75 becomes 2.75.
        EXPECT_FLOAT_EQ(rig.hole->center.x, isLeft ? -2.75f : 2.75f);
        EXPECT_GT(rig.movement->MovementMultiply(), 0);
        rig.HoleAt(rig.kAway, 3);
    }
}

TEST_F(InteractionsReactManagerTest, AGloveStationSeatsEachBatteryInItsSlotLitAndPunches) {
    Accumulator& station = rig.MakeStation({.device = StationRig::Device::Glove, .slots = 2});
    auto& glove = *station.GetComponent<game::Glove>();
    auto& fist = glove._helix->gameObject().AddComponent<engine::BoxCollider>();
    // Starts disabled, so finding it enabled later proves that the glove fired.
    fist.SetEnabled(false);
    glove._boxCollider = engine::Ref<engine::BoxCollider>(&fist);
    std::vector<engine::Vector3> slots;
    // Positions are copied before the first payment because BatterySlots shrinks as slots are
    // paid.
    for (const auto& slot : station.BatterySlots) slots.push_back(slot->position());
    game::BatteryCountManager::BatteriesCount = 2;

    rig.HoleAt(station.transform().position(), StationRig::Frames(0.3f));
    EXPECT_EQ(rig.Raised(rig.ended), 0);
    // Two cycles of 0.95 s take 1.9 s; with the 0.3 s already stepped, both batteries have landed
    // by now.
    rig.world.Step(StationRig::Frames(1.9f)); // both cycles of 0.75 + 0.2 s
    std::vector<game::FlyingBattery*> seated = rig.SeatedIn(station);
    ASSERT_EQ(seated.size(), 2u);
    for (std::size_t i = 0; i < seated.size(); ++i) {
        // Compared by index, so the batteries must also be listed in the order of their slots.
        EXPECT_NEAR(engine::Distance(seated[i]->transform().position(), slots[i]), 0, 1e-3f);
        EXPECT_TRUE(seated[i]->LightVFXTransform->gameObject().activeSelf());
    }
    EXPECT_TRUE(fist.enabled()) << "the glove fires when the last slot is paid";
    // Two batteries for two slots: the fail event follows the count reaching zero, even though the
    // station is full.
    EXPECT_EQ(rig.Raised(rig.fail), 1) << "the last battery emptied the count";

    rig.world.Step(StationRig::Frames(2));
    // The punch is over by now and the helix is back at its rest scale, while the fly-out tween is
    // still running.
    EXPECT_FLOAT_EQ(glove._helix->localScale().y, game::Glove::kRestY);
    EXPECT_EQ(rig.Raised(rig.ended), 1);
    EXPECT_TRUE(glove.FlyOutTween().IsAlive());
}

} // namespace
