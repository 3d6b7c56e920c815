// Rectangles follow their anchors, pivot, position and size through the canvas's scale, keep
// their Transform at the pivot, and the safe area fits a rectangle into the uncovered screen.
#include "engine/input/Screen.h"
#include "engine/scene/Destroy.h"
#include "engine/ui/canvas/RectTransformUtility.h"
#include "engine/ui/canvas/SafeArea.h"
#include "tests/engine/ui/canvas/CanvasFixture.h"

#include <cmath>

namespace engine::test {
namespace {

// Compares field by field with a small tolerance, since scaled positions carry rounding errors.
// The text names the rectangle that failed.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

// A match of 0 scales by width, 1 by height, and values between blend the two. For 1080 × 2340 at
// match 1 the scale is 2340 / 1920 = 1.21875.
struct ScreenCase {
    int width, height;
    float match;
    float scale; // screen pixels per canvas unit
};

// Test names must be unique and cannot hold a decimal point, so the match is written times ten:
// 0.5 becomes "match5" and 1 becomes "match10". That also keeps the two 1080x2340 cases apart.
std::string Name(const ::testing::TestParamInfo<ScreenCase>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) + "_match" +
           std::to_string(int(info.param.match * 10));
}

class Anchoring : public CanvasTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(Anchoring, AnchoredRectanglesLandWhereTheScaledLayoutPutsThem) {
    const ScreenCase screen = GetParam();
    // No frame is stepped in this test, so reading a rectangle must itself take the new screen
    // size and match into account.
    InputSystem::Current().SetScreenSize(screen.width, screen.height);
    scaler->SetMatchWidthOrHeight(screen.match);
    const float s = screen.scale, w = float(screen.width), h = float(screen.height);

    // A header across the top with 40 units of margin each side, 200 high, 100 below the edge.
    GameObject& header = Element("Header", {0, 1}, {0, -100}, {-80, 200});
    auto& headerRect = *header.GetComponent<ui::RectTransform>();
    // With anchors at both upper corners the width is the parent's plus the size delta, w − 80
    // units. The pivot on the top edge puts the top 100 units down and the bottom 300 down. On 540
    // × 960 that gives Rect(20, 810, 500, 100).
    headerRect.SetAnchorMax({1, 1});
    headerRect.SetPivot({0.5f, 1});
    // A 200 × 100 button at the centre, and a 50 × 50 badge in the button's lower-right corner.
    GameObject& button = Element("Button", {0.5f, 0.5f}, {0, 0}, {200, 100});
    // The anchor is the button's lower-right corner, (100, −50) units from the screen centre. The
    // offset (−10, 10) moves the badge's own lower-right corner to (90, −40), so its left edge is
    // at 90 − 50 = 40.
    GameObject& badge = Element("Badge", button.transform(), {1, 0}, {-10, 10}, {50, 50});
    badge.GetComponent<ui::RectTransform>()->SetPivot({1, 0});

    ExpectRect(canvas->GetComponent<ui::RectTransform>()->worldRect(), Rect(0, 0, w, h),
               "the canvas covers the screen");
    EXPECT_NEAR(canvas->scaleFactor(), s, 1e-4f);
    ExpectRect(headerRect.worldRect(), Rect(40 * s, h - 300 * s, w - 80 * s, 200 * s), "header");
    ExpectRect(button.GetComponent<ui::RectTransform>()->worldRect(),
               Rect(w / 2 - 100 * s, h / 2 - 50 * s, 200 * s, 100 * s), "button");
    ExpectRect(badge.GetComponent<ui::RectTransform>()->worldRect(),
               Rect(w / 2 + 40 * s, h / 2 - 40 * s, 50 * s, 50 * s), "badge");
    // The Transform sits at the pivot: world positions of interface objects are screen pixels.
    EXPECT_NEAR(badge.transform().position().x, w / 2 + 90 * s, 1e-3f);
    EXPECT_NEAR(badge.transform().position().y, h / 2 - 40 * s, 1e-3f);
}

// The tablet's blend is the geometric mean of both ratios: 1.4222 by width and 1.0667 by height
// give about 1.232.
INSTANTIATE_TEST_SUITE_P(
    Screens, Anchoring,
    ::testing::Values(ScreenCase{540, 960, 0.5f, 0.5f},    // the reference, halved
                      ScreenCase{1080, 2340, 0, 1},        // a tall phone, by width
                      ScreenCase{1080, 2340, 1, 1.21875f}, // the same, by height
                      ScreenCase{1536, 2048, 0.5f,
                                 std::sqrt(1536.0f / 1080 * (2048.0f / 1920))}), // a tablet
    Name);

TEST_F(CanvasTest, ConstantPixelSizeUsesTheScaleFactorAsItStands) {
    scaler->SetUiScaleMode(ui::CanvasScaler::ScaleMode::ConstantPixelSize);
    scaler->SetScaleFactor(2);
    GameObject& box = Element("Box", {0, 0}, {10, 10}, {20, 20});
    box.GetComponent<ui::RectTransform>()->SetPivot({0, 0});
    ExpectRect(box.GetComponent<ui::RectTransform>()->worldRect(), Rect(20, 20, 40, 40),
               "two pixels per unit");
    // The screen of 540 × 960 pixels is 270 × 480 units at scale 2. The canvas's own rectangle is
    // measured from its central pivot, so it starts at (−135, −240).
    ExpectRect(canvas->GetComponent<ui::RectTransform>()->rect(), Rect(-135, -240, 270, 480),
               "canvas units");
}

TEST_F(CanvasTest, MovingTheTransformMovesTheAnchoredPosition) {
    GameObject& box = Element("Box", {0.5f, 0.5f}, {10, 20}, {100, 100});
    auto& rect = *box.GetComponent<ui::RectTransform>();
    // The result is dropped; the call has the layout worked out before the Transform's position is
    // read below.
    rect.worldRect();
    const Vector3 before = box.transform().position();
    // The box starts at pixel (275, 490). Moving it by (50, −25) pixels adds (100, −50) units to
    // (10, 20), which gives (110, −30).
    box.transform().SetPosition(before + Vector3(50, -25, 0)); // 50 pixels are 100 units here
    EXPECT_EQ(rect.anchoredPosition(), Vector2(110, -30));
    const Rect moved = rect.worldRect();
    EXPECT_NEAR(moved.center().x, before.x + 50, 1e-3f);
    EXPECT_NEAR(moved.center().y, before.y - 25, 1e-3f);

    rect.SetAnchoredPosition({0, 0}); // an explicit position wins over the earlier move
    EXPECT_NEAR(rect.worldRect().center().x, 270, 1e-3f);
}

TEST_F(CanvasTest, ARectangleSeesItsParentsRectangleComeGoAndChange) {
    world.Step(1); // the canvas fits the screen: 1080 × 1920 units
    // The frame starts without a rectangle, so the box has nothing to stretch over. Stretched
    // anchors make the size the parent's size plus the delta, and with no parent rectangle the
    // bare −20 remains.
    GameObject& frame = world.Create("Frame", canvas->transform());
    GameObject& box = world.Create("Box", frame.transform());
    auto& rect = ui::RectTransform::Of(box);
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({-20, -20});
    EXPECT_EQ(rect.rect().size(), Vector2(-20, -20)) << "no rectangle above to stretch over";

    auto& frameRect = frame.AddComponent<ui::RectTransform>();
    frameRect.SetSizeDelta({200, 100});
    // 200 − 20 = 180 and 100 − 20 = 80: the box must notice a rectangle that appears on its parent
    // without being told.
    EXPECT_EQ(rect.rect().size(), Vector2(180, 80)) << "a rectangle added to the same parent";

    box.transform().SetParent(&canvas->transform());
    EXPECT_EQ(rect.rect().size(), Vector2(1060, 1900)) << "a new parent: the canvas's";
    box.transform().SetParent(&frame.transform());
    // Destroys the component and not the object, so the box keeps its parent but loses the
    // rectangle above it at the end of the frame.
    Destroy(frameRect);
    EXPECT_EQ(rect.rect().size(), Vector2(180, 80)) << "it works until the end of the frame";
    world.Step(1);
    EXPECT_EQ(rect.rect().size(), Vector2(-20, -20)) << "the parent's rectangle destroyed";
}

TEST_F(CanvasTest, InsetFromAParentEdgeAccountsForThePivot) {
    GameObject& box = Element("Box", {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto& rect = *box.GetComponent<ui::RectTransform>();
    // Each call settles one axis and leaves the other alone. The pivot is central, so it ends up
    // 100 + 200 / 2 = 200 units below the top edge.
    rect.SetInsetAndSizeFromParentEdge(ui::RectTransform::Edge::Top, 100, 200);
    rect.SetInsetAndSizeFromParentEdge(ui::RectTransform::Edge::Right, 20, 60);
    // Canvas units are half pixels: 100 units from the top is 50 pixels below 960.
    ExpectRect(rect.worldRect(), Rect(540 - 10 - 30, 960 - 50 - 100, 30, 100), "top right");
}

TEST_F(CanvasTest, ScreenPointsConvertIntoARectanglesOwnUnits) {
    GameObject& view = Element("View", {0.5f, 0.5f}, {100, 0}, {400, 200});
    auto& rect = *view.GetComponent<ui::RectTransform>();
    Vector2 local;
    // The view is centred at pixel (320, 480) and spans 220 to 420 by 430 to 530. The point (330,
    // 490) is therefore inside, and x = 200 lies left of it.
    ASSERT_TRUE(ui::RectTransformUtility::TryScreenPointToLocalPointInRectangle(rect, {330, 490},
                                                                                nullptr, local));
    EXPECT_NEAR(local.x, 20, 1e-3f) << "the pivot is at pixel 320; 10 pixels are 20 units";
    EXPECT_NEAR(local.y, 20, 1e-3f);
    EXPECT_TRUE(ui::RectTransformUtility::RectangleContainsScreenPoint(rect, {330, 490}));
    EXPECT_FALSE(ui::RectTransformUtility::RectangleContainsScreenPoint(rect, {200, 490}));
    // A width scaled to zero cannot be mapped back to local units, so the conversion must report
    // failure instead of giving a point.
    view.transform().SetLocalScale({0, 1, 1});
    EXPECT_FALSE(ui::RectTransformUtility::TryScreenPointToLocalPointInRectangle(rect, {330, 490},
                                                                                 nullptr, local));
}

TEST_F(CanvasTest, TheSafeAreaComponentFitsItsRectangleIntoTheUncoveredScreen) {
    InputSystem::Current().SetSafeArea(Rect(0, 40, 540, 860)); // a notch on top, a bar below
    GameObject& safe = world.Create("SafeArea", canvas->transform());
    // The first fit is expected at once, without a step; a later change of the safe area is
    // checked after one frame.
    safe.AddComponent<ui::SafeArea>();
    ExpectRect(safe.GetComponent<ui::RectTransform>()->worldRect(), Rect(0, 40, 540, 860),
               "fitted");

    InputSystem::Current().SetSafeArea(Rect(30, 0, 480, 960)); // turned: notches at the sides
    world.Step(1);
    ExpectRect(safe.GetComponent<ui::RectTransform>()->worldRect(), Rect(30, 0, 480, 960),
               "refitted");
}

} // namespace
} // namespace engine::test
