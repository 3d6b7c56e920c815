/*
 * Places labels in a small test world, steps it so that WorldUI can turn them, and compares the
 * label's forward vector or rotation with a known answer. The fixture's two cameras look in
 * different directions, so the result tells which of them was used. A label follows the main
 * camera unless it is told to use its own reference, and with neither it is left as it stands.
 */
#include "engine/math/Rotation.h"
#include "engine/scene/Transform.h"
#include "korvane/Components/WorldUI.h"
#include "tests/support/Near.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;
using engine::test::Near;
using korvane::Components::WorldUI;
using Mode = WorldUI::Mode;

class WorldUITest : public engine::test::WorldTest {
protected:
    // Looks along +z turned 30 degrees towards +x.
    engine::Camera& main = world.Create<engine::Camera>("Main Camera");
    engine::Camera& other = world.Create<engine::Camera>("Other Camera");

    void SetUp() override {
        main.transform().SetPositionAndRotation({0, 0, 0}, engine::Euler(0, 30, 0));
        other.transform().SetPositionAndRotation({0, 20, 10}, engine::Euler(90, 0, 0));
    }
    WorldUI& Label(Vector3 position, Mode mode) {
        engine::GameObject& object = world.Create("Label");
        object.transform().SetPosition(position);
        auto& label = object.AddComponent<WorldUI>();
        label._mode = mode;
        return label;
    }
};

TEST_F(WorldUITest, LabelsFaceTheCameraTheirWayEveryFrame) {
    const Vector3 forward = main.transform().forward();
    // In plane mode the label faces along the camera's forward or against it, depending on its
    // side of the camera plane. Forward is about (0.5, 0, 0.87), so (-8, 3, 20) gives a dot
    // product of about 13.3 and faces along it, while (0, 0, -5) gives about -4.3 and faces the
    // other way.
    const struct {
        const char* what;
        Mode mode;
        Vector3 position;
        Vector3 facing; // the label's forward
    } cases[] = {
        {"looking away from the camera",
         Mode::LookAtCamera,
         {2, 1, 10},
         engine::Normalized(Vector3(2, 1, 10))},
        {"along the camera's view", Mode::LookAtClosestPointAtCameraPlane, {2, 1, 10}, forward},
        {"along the view off to the side",
         Mode::LookAtClosestPointAtCameraPlane,
         {-8, 3, 20},
         forward},
        {"behind the camera: away from its plane",
         Mode::LookAtClosestPointAtCameraPlane,
         {0, 0, -5},
         -forward},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WorldUI& label = Label(c.position, c.mode);
        world.Step();
        EXPECT_TRUE(Near(c.facing, label.transform().forward()));
    }

    WorldUI& moving = Label({0, 0, 10}, Mode::LookAtCamera);
    world.Step();
    // Moving a label that has already been turned shows that its facing is worked out again in the
    // next step.
    moving.transform().SetPosition({10, 0, 0});
    world.Step();
    EXPECT_TRUE(Near(Vector3(1, 0, 0), moving.transform().forward()));
}

TEST_F(WorldUITest, ACameraOtherThanTheMainOneComesThroughItsReference) {
    engine::GameObject& object = world.Create("Label");
    // Kept inactive until both camera fields are set, so that activation finds them in place.
    object.SetActive(false);
    auto& label = object.AddComponent<WorldUI>();
    label._useMainCamera = false;
    label._cameraReference.SetDirectReference(&other); // above, looking down
    object.SetActive(true);
    world.Step();
    EXPECT_EQ(label._camera.Get(), &other);
    // Euler(90, 0, 0) turns +z onto -y, so the label has taken over that camera's forward.
    EXPECT_TRUE(Near(Vector3(0, -1, 0), label.transform().forward()));
}

TEST_F(WorldUITest, WithoutACameraTheLabelKeepsItsRotation) {
    WorldUI& label = Label({2, 1, 10}, Mode::LookAtCamera);
    label._useMainCamera = false; // and no reference
    label.transform().SetRotation(engine::Euler(0, 45, 0));
    world.Step(2);
    EXPECT_EQ(label._camera.Get(), nullptr);
    EXPECT_TRUE(engine::test::SameRotation(engine::Euler(0, 45, 0), label.transform().rotation()));
}

} // namespace
