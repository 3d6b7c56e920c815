// The event system hands presses, clicks and drags to the topmost graphic's handler (bubbling up
// to the nearest ancestor that handles them), with drag deltas in pixels; groups and
// non-interactable controls decide what lets the pointer through and what clicks.
#include "engine/input/InputEvent.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/scene/Destroy.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIDocument.h"
#include "engine/ui/canvas/Button.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/EventHandlers.h"
#include "engine/ui/canvas/EventSystem.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/Slider.h"
#include "engine/ui/canvas/Text.h"
#include "tests/engine/ui/canvas/CanvasFixture.h"

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace engine::test {
namespace {

// Streams print whole floats without a decimal point, so 200.0f becomes "200"; the expected log
// strings rely on that.
std::string Show(Vector2 v) {
    std::ostringstream out;
    out << "(" << v.x << "," << v.y << ")";
    return out.str();
}

// Writes every event it hears as "<object> <event> <position or delta>".
class Recorder final : public Component,
                       public ui::IPointerDownHandler,
                       public ui::IPointerUpHandler,
                       public ui::IPointerClickHandler,
                       public ui::IBeginDragHandler,
                       public ui::IDragHandler,
                       public ui::IEndDragHandler {
public:
    // Borrowed from the fixture and dereferenced without a check, so it must be set before the
    // first event arrives. Recorders share one log, which also captures the order of events across
    // objects.
    std::vector<std::string>* log = nullptr;
    // Overwritten by each event, so it holds the camera of the latest one, and stays null until
    // something is heard.
    Camera* lastCamera = nullptr;
    void Note(const std::string& what, Vector2 value, ui::PointerEventData& data) {
        log->push_back(gameObject().name() + " " + what + " " + Show(value));
        lastCamera = data.pressEventCamera;
    }
    void OnPointerDown(ui::PointerEventData& e) override { Note("down", e.position, e); }
    void OnPointerUp(ui::PointerEventData& e) override { Note("up", e.position, e); }
    void OnPointerClick(ui::PointerEventData& e) override { Note("click", e.position, e); }
    // Begin and drag log the delta while the other handlers log the position: "begin (30,0)" is a
    // distance, "end (250,210)" a place.
    void OnBeginDrag(ui::PointerEventData& e) override { Note("begin", e.delta, e); }
    void OnDrag(ui::PointerEventData& e) override { Note("drag", e.delta, e); }
    void OnEndDrag(ui::PointerEventData& e) override { Note("end", e.position, e); }
};

// Adds an event system to the canvas fixture and gives the tests one shared log. Input is queued
// first and takes effect when the world steps, so the number of steps between pushes decides which
// events share a frame.
class EventRouting : public CanvasTest {
protected:
    std::vector<std::string> log;

    void SetUp() override {
        CanvasTest::SetUp();
        world.Create<ui::EventSystem>("EventSystem");
    }
    // A plain raycast target of 200 × 200 pixels whose lower-left corner is at (x, y) pixels.
    GameObject& Target(std::string name, Transform& parent, Vector2 pixels, bool recording = true) {
        // One canvas unit is half a pixel here, so pixels (100, 100) become units (200, 200) and
        // 400 units make 200 pixels. The offset counts from the parent's lower-left corner: a
        // child at (0, 0) covers a parent of the same kind exactly.
        GameObject& object = Element(std::move(name), parent, {0, 0}, pixels * 2.0f, {400, 400});
        // The anchored position places the pivot, so the pivot has to be the lower-left corner for
        // the position to mean that corner.
        object.GetComponent<ui::RectTransform>()->SetPivot({0, 0});
        object.AddComponent<ui::Image>();
        // Without a recorder the object can still be hit, but it has no handler of its own, which
        // the bubbling tests need.
        if (recording) object.AddComponent<Recorder>().log = &log;
        return object;
    }
    void Pointer(InputEvent::Kind kind, Vector2 position, int frames = 1) {
        InputSystem::Current().Push(InputEvent::Pointer(kind, 0, position));
        world.Step(frames);
    }
    void Tap(Vector2 position) {
        // Press and release fall in separate frames here; the case where both share a frame has
        // its own test below.
        Pointer(InputEvent::Kind::PointerDown, position);
        Pointer(InputEvent::Kind::PointerUp, position);
    }
};

TEST_F(EventRouting, APressAndADragGoToTheTopmostTargetWithPixelDeltas) {
    Target("Below", canvas->transform(), {100, 100});
    Target("Above", canvas->transform(), {150, 150});

    // Below covers pixels 100 to 300 and Above 150 to 350 on both axes. Above was created later
    // under the same parent, so it lies on top and alone hears the press.
    Pointer(InputEvent::Kind::PointerDown, {200, 200}); // where both overlap
    Pointer(InputEvent::Kind::PointerMove, {205, 200}); // within the drag threshold
    // The pointer is now 30 pixels from the press, which starts the drag. Begin and the first drag
    // come in the same frame with the same delta; the next move reports just its own step,
    // (250,210) − (230,200) = (20,10).
    Pointer(InputEvent::Kind::PointerMove, {230, 200});
    world.Step(1); // a frame without movement sends no drag
    Pointer(InputEvent::Kind::PointerMove, {250, 210});
    Pointer(InputEvent::Kind::PointerUp, {250, 210});

    // The order matters: up, then click, then end of drag. The click survives the drag because one
    // object handles both the press and the drag; compare the list and button test below.
    EXPECT_EQ(
        log,
        (std::vector<std::string>{
            "Above down (200,200)",
            "Above begin (30,0)", // the movement since the press, nothing lost to the threshold
            "Above drag (30,0)",
            "Above drag (20,10)",
            "Above up (250,210)",
            "Above click (250,210)", // released over the same handler that was pressed
            "Above end (250,210)",
        }));

    log.clear();
    Tap({120, 120}); // only the lower one is there
    EXPECT_EQ(log, (std::vector<std::string>{"Below down (120,120)", "Below up (120,120)",
                                             "Below click (120,120)"}));
    log.clear();
    Tap({10, 10});
    EXPECT_TRUE(log.empty()) << "nothing under the pointer";
}

// Icon covers Card completely and is the graphic that gets hit. Having no handler, it passes the
// events up to Card, whose name therefore appears in the log.
TEST_F(EventRouting, EventsBubbleToTheNearestAncestorThatHandlesThem) {
    GameObject& card = Target("Card", canvas->transform(), {100, 100});
    GameObject& icon = Target("Icon", card.transform(), {0, 0}, false); // no handler of its own
    (void)icon;
    Tap({150, 150});
    EXPECT_EQ(log, (std::vector<std::string>{"Card down (150,150)", "Card up (150,150)",
                                             "Card click (150,150)"}));
}

TEST_F(EventRouting, ADragTakenByAnAncestorReleasesThePressedButtonWithoutAClick) {
    GameObject& list = Target("List", canvas->transform(), {100, 100});
    GameObject& row = Target("Row", list.transform(), {0, 0}, false);
    // The button handles presses but not drags, so the press stops at the row while the drag goes
    // on up to the list's recorder.
    auto& button = row.AddComponent<ui::Button>();
    int clicks = 0;
    button.onClick().AddListener([&] { ++clicks; });

    Pointer(InputEvent::Kind::PointerDown, {150, 150});
    EXPECT_TRUE(button.isPressed());
    // The pointer is still over the row, which spans 100 to 300, so the missing click comes from
    // the list taking the drag and not from a release outside the button.
    Pointer(InputEvent::Kind::PointerMove, {150, 200});
    EXPECT_FALSE(button.isPressed()) << "the list took the pointer over";
    Pointer(InputEvent::Kind::PointerUp, {150, 200});
    EXPECT_EQ(clicks, 0);
    // The list hears no down, up or click, because the press belonged to the button; it gets just
    // the three drag events.
    EXPECT_EQ(log, (std::vector<std::string>{"List begin (0,50)", "List drag (0,50)",
                                             "List end (150,200)"}));

    // A plain tap clicks again, so the interrupted press leaves nothing behind that would block
    // the next one.
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventRouting, AButtonUnderANonInteractableGroupDoesNotClickButStillCatchesThePointer) {
    Target("Behind", canvas->transform(), {100, 100});
    // The panel spans the whole canvas but gets no image, so it does not catch the pointer itself.
    // Its purpose is to carry the group above the button.
    GameObject& panel = Element("Panel", {0, 0}, {0, 0}, {1080, 1920});
    panel.GetComponent<ui::RectTransform>()->SetPivot({0, 0});
    auto& group = panel.AddComponent<ui::CanvasGroup>();
    GameObject& buttonObject = Target("Button", panel.transform(), {100, 100}, false);
    auto& button = buttonObject.AddComponent<ui::Button>();
    int clicks = 0;
    button.onClick().AddListener([&] { ++clicks; });

    Tap({150, 150});
    EXPECT_EQ(clicks, 1);

    group.SetInteractable(false);
    Tap({150, 150});
    EXPECT_EQ(clicks, 1) << "the group turns the button off";
    EXPECT_TRUE(log.empty()) << "the button still blocks what lies beneath";
    EXPECT_FALSE(button.IsInteractable());
    // The tint is read after a further frame, which gives the button time to put its disabled
    // colour on the image.
    world.Step(1);
    EXPECT_EQ(buttonObject.GetComponent<ui::Image>()->tintColor(), button.colors().disabledColor);

    // The group is switched back on before the button is switched off, so that the button's own
    // flag alone explains the missing click.
    group.SetInteractable(true);
    button.SetInteractable(false);
    Tap({150, 150});
    EXPECT_EQ(clicks, 1) << "a non-interactable button does not click either";

    group.SetBlocksRaycasts(false);
    Tap({150, 150});
    // The log was not cleared since the start, so this exact match also proves that the three
    // earlier taps never reached Behind.
    EXPECT_EQ(log, (std::vector<std::string>{"Behind down (150,150)", "Behind up (150,150)",
                                             "Behind click (150,150)"}))
        << "a group that does not block raycasts lets the pointer through";
}

TEST_F(EventRouting, AnElementDocumentThatTakesThePressKeepsItFromTheCanvasBelow) {
    Target("Target", canvas->transform(), {100, 100});
    auto& document = world.Create<UIDocument>("Panel");
    int documentClicks = 0;
    auto& button = document.rootVisualElement()->Add<Button>("Tap", [&] { ++documentClicks; });
    button.SetStyle([](Style& s) {
        // From the top the button spans 1320 to 1720 units, which is 660 to 860 pixels of 960,
        // hence 100 to 300 from the bottom. It therefore covers the canvas target vertically where
        // the tap lands.
        s.marginTop = 1320; // the panel sits at half size: screen pixels 100..300 from the bottom
        s.height = 400;
    });
    // The document gets one frame to lay its button out before the tap has to find it.
    world.Step(1);

    Tap({150, 150});
    EXPECT_EQ(documentClicks, 1);
    EXPECT_TRUE(log.empty()) << "the canvas under the document's button hears nothing";

    // With the document disabled the same tap reaches the canvas. The log still holds nothing from
    // the first tap, so the match covers both.
    document.SetEnabled(false);
    Tap({150, 150});
    EXPECT_EQ(log, (std::vector<std::string>{"Target down (150,150)", "Target up (150,150)",
                                             "Target click (150,150)"}));
}

TEST_F(EventRouting, HitTestsSeeTheTreeAsItIsNowNotAsItWasDrawn) {
    GameObject& target = Target("Target", canvas->transform(), {100, 100});
    Pointer(InputEvent::Kind::PointerDown, {150, 150});
    EXPECT_TRUE(ui::EventSystem::current()->IsPointerOverGameObject(0));
    // The pointer is still down and does not move again, so the changed answer below can come only
    // from the object's removal.
    Destroy(target);
    world.Step(1); // gone at the end of this frame
    EXPECT_FALSE(ui::EventSystem::current()->IsPointerOverGameObject(0));
    Pointer(InputEvent::Kind::PointerUp, {150, 150});
    EXPECT_EQ(log, (std::vector<std::string>{"Target down (150,150)"}))
        << "no release reaches a destroyed object";
}

TEST_F(EventRouting, APressAndReleaseWithinOneFrameClicksAndReportsTheCanvasCamera) {
    Target("Target", canvas->transform(), {100, 100});
    auto& camera = world.Create<Camera>("UI Camera");
    // With a camera assigned in this mode, the events should carry that camera as their press
    // camera; the recorder keeps it for the last check.
    canvas->SetRenderMode(ui::Canvas::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(&camera);
    // Both events are queued before a single step, so down, up and click must all come out of one
    // frame, in that order.
    InputSystem::Current().Push(InputEvent::Pointer(InputEvent::Kind::PointerDown, 0, {120, 120}));
    InputSystem::Current().Push(InputEvent::Pointer(InputEvent::Kind::PointerUp, 0, {120, 120}));
    world.Step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Target down (120,120)", "Target up (120,120)",
                                             "Target click (120,120)"}));
    EXPECT_EQ(canvas->eventCamera(), &camera);
    EXPECT_EQ(canvas->GetComponentInChildren<Recorder>()->lastCamera, &camera);
}

TEST_F(EventRouting, AScriptedDragMovesASliderAlongItsTrack) {
    GameObject& sliderObject = Target("Slider", canvas->transform(), {100, 100}, false);
    auto& slider = sliderObject.AddComponent<ui::Slider>();
    // The fill has no size or offset of its own, so its anchors alone determine its extent, and
    // the slider shows its value by moving the upper anchor.
    GameObject& fill = Element("Fill", sliderObject.transform(), {0, 0}, {0, 0}, {0, 0});
    slider.SetFillRect(fill.GetComponent<ui::RectTransform>());
    slider.SetMaxValue(10);
    slider.SetWholeNumbers(true);
    std::vector<float> values;
    // The listener is added after the range and rounding are set, so changes made during the
    // set-up are not recorded.
    slider.onValueChanged().AddListener([&](float value) { values.push_back(value); });

    ScriptedInput script = ScriptedInput::FromJson(nlohmann::json::parse(R"({"events": [
        {"frame": 2, "type": "drag", "from": [150, 150], "to": [300, 150], "frames": 2}]})"),
                                                   "slider script");
    // The script drives the ordinary input system as a source. It is a local object and is removed
    // again before it goes out of scope.
    InputSystem::Current().AddSource(script);
    world.Step(4);
    InputSystem::Current().RemoveSource(script);
    // The track is 200 pixels from x = 100: 150 is 2.5 (rounded to even: 2),
    // 225 is 6.25, 300 is the end.
    EXPECT_EQ(values, (std::vector<float>{2, 6, 10}));
    EXPECT_EQ(fill.GetComponent<ui::RectTransform>()->anchorMax(), Vector2(1, 1));
    slider.SetValue(5);
    // A value of 5 in the range 0 to 10 fills half the track, so the upper anchor's x is 0.5.
    EXPECT_EQ(fill.GetComponent<ui::RectTransform>()->anchorMax(), Vector2(0.5f, 1));
    slider.SetMinValue(6);
    EXPECT_EQ(slider.value(), 6) << "a new range clamps the value";
    // The last value recorded by the drag was 10, so a 6 at the end shows that clamping raises the
    // change event too.
    EXPECT_EQ(values.back(), 6);
}

} // namespace
} // namespace engine::test
