/*
 * Runs the dragon's fall frame by frame and compares position and rotation with the expected
 * easing, at half time, after the end and after an interruption. The fixture sets the starting
 * pose that the expected values are worked out from.
 */
#include "engine/math/Rotation.h"
#include "engine/scene/Transform.h"
#include "game/feedback/Fall.h"
#include "tests/korvane/Tweening/TweeningFixture.h"
#include "tests/support/Near.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using engine::Euler;
using engine::Vector3;
using engine::test::Near;
using engine::test::SameRotation;

// A dragon in the air, tilted, facing the player.
class FallTest : public korvane::Tweening::test::TweeningTest {
protected:
    game::Fall& dragon = world.Create<game::Fall>("Dragon");

    void SetUp() override {
        Start();
        dragon.transform().SetPosition({3, 10, -4});
        dragon.transform().SetRotation(Euler(10, 0, 5));
    }
};

TEST_F(FallTest, ComesDownToHeightTwoAndTurnsTo228InOneSecondEasingOut) {
    dragon.FallDragon();
    world.Step(30);
    // Half a second gives sin(pi/4), about 0.707, so the height is 10 - 8 * 0.707, about 4.34,
    // where linear motion would be at 6.
    const float eased = std::sin(0.5f * std::numbers::pi_v<float> / 2);
    EXPECT_TRUE(Near(Vector3(3, 10 + (2 - 10) * eased, -4), dragon.transform().position(), 1e-3f));
    EXPECT_TRUE(SameRotation(engine::Slerp(Euler(10, 0, 5), Euler(10, 228, 5), eased),
                             dragon.transform().rotation(), 1e-3f))
        << "slerped";

    // 61 frames in all, one more than a second, so rounding in the frame times cannot leave the
    // fall just short of its end.
    world.Step(31);
    EXPECT_TRUE(Near(Vector3(3, 2, -4), dragon.transform().position()));
    EXPECT_TRUE(SameRotation(Euler(10, 228, 5), dragon.transform().rotation()));
}

TEST_F(FallTest, DisablingStopsTheFallWhereItIs) {
    dragon.FallDragon();
    world.Step(10);
    const Vector3 stoppedAt = dragon.transform().position();
    dragon.SetEnabled(false);
    // A whole second more would have finished the fall if it were still running.
    world.Step(60);
    EXPECT_TRUE(Near(stoppedAt, dragon.transform().position()));
}

} // namespace
