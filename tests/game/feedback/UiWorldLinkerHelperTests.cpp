/*
 * Checks how a point seen by one camera is carried to the place where another camera shows it at
 * the same screen point, and how named parent objects are made and reused under the linker. The
 * fixture wires one linker to a canvas and two cameras. The conversion tests either pass cameras
 * and depth to the static function or go through the linker, which takes them from its fields.
 * Some tests then clear a field to see the result change or the call throw. The last one follows
 * the static instance that all linkers share.
 */
#include "engine/core/Exception.h"
#include "engine/input/Screen.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/Transform.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/RectTransform.h"
#include "game/feedback/UiWorldLinkerHelper.h"
#include "tests/support/Near.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using engine::Camera;
using engine::Vector3;
using engine::test::Near;
using game::UiWorldLinkerHelper;

// A perspective game camera at the origin looking along +z (60 degrees high), and an orthographic
// interface camera 5 units high each way, standing at (100, 0, 0) and also looking along +z.
class UiWorldLinkerHelperTest : public engine::test::WorldTest {
protected:
    Camera& gameCamera = world.Create<Camera>("Main Camera");
    Camera& uiCamera = world.Create<Camera>("UICamera");
    engine::GameObject& ui = world.Create("UI");
    // Null until SetUp adds the component, which happens after the cameras and the object above
    // are made.
    UiWorldLinkerHelper* linker = nullptr;

    void SetUp() override {
        uiCamera.SetOrthographic(true);
        uiCamera.SetOrthographicSize(5);
        // The offset of 100 shows in the results: an x of 100 means the point really ended in
        // front of the interface camera.
        uiCamera.transform().SetPosition({100, 0, 0});
        auto& canvas = ui.AddComponent<engine::ui::Canvas>();
        // Differs from the depths 1 and 3 passed to the static conversion, so a z of 7 can only
        // come from the canvas.
        canvas.SetPlaneDistance(7);
        linker = &ui.AddComponent<UiWorldLinkerHelper>();
        linker->_canvas = &canvas;
        linker->_uiCamera = &uiCamera;
        linker->_gameCameraRef.SetDirectReference(&gameCamera);
    }
    // A point at the top edge of the game camera's view, in the middle across, `depth` away.
    static Vector3 TopOfView(float depth) {
        // Half of the 60 degree view lies above the centre, hence tan 30. At depth 10 the edge is
        // about 5.77 high.
        return {0, depth * std::tan(30 * std::numbers::pi_v<float> / 180), depth};
    }
};

TEST_F(UiWorldLinkerHelperTest, AConversionKeepsTheScreenPointAndTakesTheGivenDepth) {
    struct Case {
        Vector3 world;
        float nearClip;
        Vector3 expected;
    };
    // In the second case the point is 5.77 up and 10 away, at the game camera's top edge. The
    // interface camera's top edge is 5 up, and it stands at z = 0, so the result is (100, 5) at z
    // = 3.
    const Case cases[] = {
        {{0, 0, 10}, 1, {100, 0, 1}},    // the view's centre
        {TopOfView(10), 3, {100, 5, 3}}, // its top edge, at any distance
        {TopOfView(40), 3, {100, 5, 3}}, // perspective: farther away, the same screen point
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(c.expected,
                         UiWorldLinkerHelper::ConvertPositionToAnotherCamera(gameCamera, uiCamera,
                                                                             c.world, c.nearClip),
                         1e-3f));

    // The other way round: the orthographic camera's top edge is the perspective one's too.
    EXPECT_TRUE(Near(
        TopOfView(20),
        UiWorldLinkerHelper::ConvertPositionToAnotherCamera(uiCamera, gameCamera, {100, 5, 50}, 20),
        1e-3f));
}

TEST_F(UiWorldLinkerHelperTest, TheInterfacePositionLiesAtTheCanvassPlaneDistance) {
    EXPECT_TRUE(Near(Vector3(100, 5, 7), linker->ConvertToUiPosition(TopOfView(10)), 1e-3f));

    // With no interface camera the linker answers in pixels with z = 0, and the plane distance
    // plays no part.
    linker->_uiCamera = {};
    const Vector3 screen = gameCamera.WorldToScreenPoint(TopOfView(10));
    EXPECT_TRUE(Near(Vector3(screen.x, screen.y, 0), linker->ConvertToUiPosition(TopOfView(10))))
        << "an overlay canvas's world is screen pixels";
    // Ties TopOfView to the real screen height, so the comparison above is not merely between two
    // values that could be wrong together.
    EXPECT_NEAR(screen.y, float(engine::Screen::height()), 1e-2f);
}

TEST_F(UiWorldLinkerHelperTest, AConversionWithoutItsCamerasOrCanvasSaysWhatIsMissing) {
    // The game camera is still set here, so this throw can only be due to the canvas.
    linker->_canvas = {};
    EXPECT_THROW(linker->ConvertToUiPosition({0, 0, 10}), engine::InvalidOperationException);
    // Now both are missing, and the message must still name the game camera's field.
    linker->_gameCameraRef.SetDirectReference(nullptr);
    try {
        linker->ConvertToUiPosition({0, 0, 10});
        ADD_FAILURE() << "converted without a game camera";
    } catch (const engine::InvalidOperationException& error) {
        EXPECT_NE(std::string(error.what()).find("_gameCameraRef"), std::string::npos);
    }
}

TEST_F(UiWorldLinkerHelperTest, AParentIsMadeOnceUnderTheLinkerAtItsOrigin) {
    // Neither the position nor the scale is a default. A parent that kept its world placement
    // would get the local position (-15, -20, 0) and the local scale 0.5, and fail below.
    ui.transform().SetPosition({30, 40, 0});
    ui.transform().SetLocalScale({2, 2, 2});
    const int children = ui.transform().childCount();
    engine::Transform& parent =
        linker->GetParentTransform(UiWorldLinkerHelper::FX_ATTRACTOR_PARENT);
    EXPECT_EQ(parent.name(), "FX_ATTRACTOR_PARENT");
    EXPECT_EQ(parent.parent(), &ui.transform());
    EXPECT_TRUE(Near(Vector3(0, 0, 0), parent.localPosition()));
    EXPECT_TRUE(Near(Vector3(1, 1, 1), parent.localScale()));
    EXPECT_TRUE(engine::test::SameRotation(engine::QuaternionIdentity(), parent.localRotation()));

    // The plain text equals the constant used above, so the lookup goes by the name's content.
    EXPECT_EQ(&linker->GetParentTransform("FX_ATTRACTOR_PARENT"), &parent);
    EXPECT_EQ(ui.transform().childCount(), children + 1) << "one object for the name";
    EXPECT_NE(&linker->GetParentTransform("FX_POPUPS"), &parent);
    EXPECT_EQ(ui.transform().childCount(), children + 2);

    engine::Destroy(parent.gameObject());
    // Destruction takes effect at the end of a frame, so the step must come before the name is
    // asked for again.
    world.Step();
    engine::Transform& again = linker->GetParentTransform("FX_ATTRACTOR_PARENT");
    // Only the new object's parent is checked. Its address proves nothing, as the freed memory may
    // be used again.
    EXPECT_EQ(again.parent(), &ui.transform()) << "a destroyed parent is made again";
}

TEST_F(UiWorldLinkerHelperTest, UnderAnInterfaceRectangleTheParentFillsIt) {
    auto& rect = engine::ui::RectTransform::Of(ui);
    rect.SetSizeDelta({400, 300});
    // A pivot at the top left corner tells a copied pivot from a default one: a filling child with
    // a central pivot would sit at (200, -150), not at zero.
    rect.SetPivot({0, 1});
    engine::Transform& parent = linker->GetParentTransform("FX_ATTRACTOR_PARENT");
    auto* made = parent.gameObject().GetComponent<engine::ui::RectTransform>();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->rect().size(), engine::Vector2(400, 300));
    EXPECT_EQ(made->pivot(), rect.pivot());
    EXPECT_TRUE(Near(Vector3(0, 0, 0), parent.localPosition())) << "at the linker's pivot";
}

TEST_F(UiWorldLinkerHelperTest, TheInstanceIsTheLastLinkerCreated) {
    EXPECT_EQ(UiWorldLinkerHelper::instance.Get(), linker);
    auto& second = world.Create<UiWorldLinkerHelper>("OtherUI");
    EXPECT_EQ(UiWorldLinkerHelper::instance.Get(), &second);
    engine::Destroy(second.gameObject());
    world.Step();
    // The instance becomes empty when its linker goes; it does not fall back to the first linker,
    // which is still alive.
    EXPECT_FALSE(UiWorldLinkerHelper::instance);
}

} // namespace
