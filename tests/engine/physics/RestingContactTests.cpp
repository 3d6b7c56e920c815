// Bodies resting on static ground are solved in closed form. Each case runs twice, once that way
// and once with Bullet's iterative solver taking every body, and the two must agree; resting
// cases must also really take the closed form.
#include "engine/math/Rotation.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace engine::test {
namespace {

// What is compared after a run. `up` is the body's own y axis in world space, so it shows tilt but
// not a turn about the vertical.
struct Outcome {
    Vector3 position, velocity, up;
    int restingBodies = 0;
};

// One scene with its expected result. The defaults describe a body that has come to rest alone
// after 100 steps of 0.02 s, which is 2 s; cases name only what differs.
struct RestingCase {
    std::string name;
    // Makes the bodies (on a 40 x 1 x 40 floor whose top is at y = 0, tilted by `slope` degrees
    // about z), returns the one followed, and may push it each step.
    float slope = 0;
    std::function<Rigidbody&(World&)> make;
    std::function<void(Rigidbody&)> eachStep = {};
    int steps = 100;
    // How far the two solvers may end apart (position, in units).
    float tolerance = 0.01f;
    // How many bodies the last step solved in closed form.
    int resting = 1;
};

// GoogleTest prints parameters through this operator, so a failure shows the case's name instead
// of raw bytes.
std::ostream& operator<<(std::ostream& out, const RestingCase& c) { return out << c.name; }

// Runs one case from start to end in a World of its own, so nothing carries over between the two
// runs. Apart from the solver switch, both runs get the same floor, bodies, pushes and step
// length.
Outcome Simulate(const RestingCase& c, bool direct) {
    World world;
    PhysicsWorld& physics = PhysicsWorld::Current();
    physics.SetSolveRestingDirectly(direct);
    BoxCollider& floor = MakeStaticBox(world, "Floor", {0, 0, 0}, {40, 1, 40});
    // Lowering the collider by half its thickness puts the top face through the object's origin.
    // The rotation below then tilts the floor about a line in that face, and the surface still
    // passes through (0, 0, 0).
    floor.SetCenter({0, -0.5f, 0});
    floor.transform().SetRotation(Euler(0, 0, c.slope));
    Rigidbody& body = c.make(world);
    for (int step = 0; step < c.steps; ++step) {
        // The push comes before the step, so it also acts in the first one.
        if (c.eachStep) c.eachStep(body);
        physics.Simulate(0.02f);
    }
    return {body.position(), body.velocity(), body.rotation() * Vector3(0, 1, 0),
            physics.restingBodyCount()};
}

// The unit size given to MakeBox is only a placeholder that SetSize replaces. The angles are in
// degrees, and the position is the box's centre.
Rigidbody& Box(World& world, Vector3 position, Vector3 size, Vector3 euler = {}) {
    Rigidbody& body = MakeBox(world, "Box", position, 1.0f);
    body.GetComponent<BoxCollider>()->SetSize(size);
    body.transform().SetRotation(Euler(euler.x, euler.y, euler.z));
    return body;
}

// A 0.8 cube lying on the floor tilted by `slope` degrees.
Rigidbody& CubeOnSlope(World& world, float slope) {
    // The offset is turned with the slope, so it points along the floor's normal. 0.41 is half the
    // cube's edge plus a gap of 0.01, so the cube starts just above the surface and parallel to
    // it.
    return Box(world, Euler(0, 0, slope) * Vector3(0, 0.41f, 0), Vector3(0.8f), {0, 0, slope});
}

class RestingContactTest : public ::testing::TestWithParam<RestingCase> {};

TEST_P(RestingContactTest, TheClosedFormAgreesWithTheIterativeSolver) {
    const RestingCase& c = GetParam();
    const Outcome direct = Simulate(c, true);
    const Outcome iterative = Simulate(c, false);
    EXPECT_NEAR(glm::distance(direct.position, iterative.position), 0.0f, c.tolerance)
        << "closed form at " << direct.position.x << ", " << direct.position.y << ", "
        << direct.position.z << "; iterative at " << iterative.position.x << ", "
        << iterative.position.y << ", " << iterative.position.z;
    EXPECT_NEAR(glm::distance(direct.velocity, iterative.velocity), 0.0f, 0.05f);
    EXPECT_GT(glm::dot(direct.up, iterative.up), 0.999f);
    // Shows that the switch really turned the closed form off, so the second run is an independent
    // reference.
    EXPECT_EQ(iterative.restingBodies, 0);
    // Without this check a case could pass by comparing the iterative solver with itself.
    EXPECT_EQ(direct.restingBodies, c.resting);
}

// Lets the cases state a push as a fraction of a body's weight. The fractions hold only while the
// world's gravity has this strength.
const float Gravity = 9.81f;

Rigidbody& Cube(World& world, Vector3 position) { return Box(world, position, Vector3(0.8f)); }

INSTANTIATE_TEST_SUITE_P(
    Cases, RestingContactTest,
    ::testing::Values(RestingCase{.name = "AFlatBoxStaysPut",
                                  .make = [](World& w) -> Rigidbody& {
                                      return Box(w, {1, 0.25f, 2}, {1, 0.5f, 2});
                                  }},
                      RestingCase{.name = "ADroppedBoxLandsAndRests",
                                  .make = [](World& w) -> Rigidbody& {
                                      // The lower face starts 1.5 - 0.4 = 1.1 above the floor, so
                                      // the fall takes about 0.47 s, or 24 of the 100 steps. The
                                      // rest is left for settling.
                                      return Box(w, {0, 1.5f, 0}, Vector3(0.8f), {0, 30, 0});
                                  }},
                      RestingCase{.name = "AHeavyBoxPushedBelowItsFrictionSticks",
                                  .make = [](World& w) -> Rigidbody& {
                                      Rigidbody& body = Cube(w, {0, 0.4f, 0});
                                      body.SetMass(5);
                                      return body;
                                  },
                                  .eachStep =
                                      [](Rigidbody& body) {
                                          // The 5 repeats the mass set above, and both must change
                                          // together. The push is 0.2 of the weight, below the
                                          // friction limit, which the slope cases place between
                                          // tan 12° ≈ 0.21 and tan 16° ≈ 0.29.
                                          body.AddForce({0.2f * 5 * Gravity, 0, 0});
                                      }},
                      RestingCase{.name = "ABoxPushedAboveItsFrictionSlides",
                                  .make = [](World& w) -> Rigidbody& {
                                      return Cube(w, {0, 0.4f, 0});
                                  },
                                  .eachStep =
                                      [](Rigidbody& body) {
                                          // The mass is left out, so this is 0.3 of the weight for
                                          // a box of mass 1, just above the limit. The box is
                                          // still sliding at the last step and does not count as
                                          // resting.
                                          body.AddForce({0.3f * Gravity, 0, 0});
                                      },
                                  .steps = 50,
                                  .tolerance = 0.05f,
                                  .resting = 0},
                      RestingCase{.name = "ASlidingBoxIsBrakedToAStop",
                                  .make = [](World& w) -> Rigidbody& {
                                      Rigidbody& body = Cube(w, {0, 0.4f, 0});
                                      // The speed is √10 ≈ 3.2. Friction of at least 0.21 of the
                                      // weight brakes it by about 2.1 per second, so it stops
                                      // after roughly 1.5 s, within the 2 s run.
                                      body.SetVelocity({3, 0, 1});
                                      return body;
                                  },
                                  .tolerance = 0.05f},
                      RestingCase{.name = "ASpinningBoxIsBrakedToAStop",
                                  .make = [](World& w) -> Rigidbody& {
                                      Rigidbody& body = Box(w, {0, 0.25f, 0}, {2, 0.5f, 0.5f});
                                      body.SetAngularVelocity({0, 4, 0});
                                      return body;
                                  },
                                  .tolerance = 0.05f},
                      RestingCase{.name = "ATallBoxOnItsEdgeTipsOver",
                                  .make = [](World& w) -> Rigidbody& {
                                      // A box 0.5 wide and 2 high balances on its edge at
                                      // atan(0.25 / 1) ≈ 14°. At 25° its centre is already past
                                      // the edge, so it must fall onto its side, and the longer
                                      // run lets it settle there.
                                      return Box(w, {0, 1.3f, 0}, {0.5f, 2, 0.5f}, {0, 0, 25});
                                  },
                                  .steps = 150,
                                  .tolerance = 0.1f},
                      RestingCase{
                          .name = "ABoxStaysOnAGentleSlope",
                          .slope = 12,
                          .make = [](World& w) -> Rigidbody& { return CubeOnSlope(w, 12); }},
                      RestingCase{.name = "ABoxSlidesDownASlopeJustTooSteep",
                                  .slope = 16,
                                  .make = [](World& w) -> Rigidbody& { return CubeOnSlope(w, 16); },
                                  .steps = 50,
                                  .tolerance = 0.05f,
                                  .resting = 0},
                      // Neighbours that touch without pressing on each other are each solved alone.
                      RestingCase{.name = "BoxesFaceToFaceStayPut",
                                  .make = [](World& w) -> Rigidbody& {
                                      // With edges of 0.8 and centres 0.8 apart the faces just
                                      // meet. All three cubes are expected to count as resting,
                                      // not only the one returned.
                                      for (float x : {-0.8f, 0.8f}) Cube(w, {x, 0.4f, 0});
                                      return Cube(w, {0, 0.4f, 0});
                                  },
                                  .resting = 3},
                      RestingCase{.name = "ABoxPushedIntoItsNeighbourPushesItAlong",
                                  .make = [](World& w) -> Rigidbody& {
                                      Cube(w, {0.8f, 0.4f, 0});
                                      return Cube(w, {0, 0.4f, 0});
                                  },
                                  .eachStep =
                                      [](Rigidbody& body) {
                                          // The push is shared by two equal cubes, which makes
                                          // about 0.35 of the weight for each. That is above the
                                          // 0.3 that already moves a single cube, so both slide.
                                          body.AddForce({0.7f * Gravity, 0, 0});
                                      },
                                  .steps = 50,
                                  .tolerance = 0.05f,
                                  .resting = 0},
                      RestingCase{.name = "ABoxOnABoxRestsOnTheIterativeSolver",
                                  .make = [](World& w) -> Rigidbody& {
                                      Cube(w, {0, 0.4f, 0});
                                      // 1.2 is the lower cube's height of 0.8 plus half an edge.
                                      // Neither cube counts as resting, although the lower one
                                      // lies on the floor.
                                      return Cube(w, {0.1f, 1.2f, 0});
                                  },
                                  .resting = 0}),
    [](const auto& testCase) { return testCase.param.name; });

} // namespace
} // namespace engine::test
