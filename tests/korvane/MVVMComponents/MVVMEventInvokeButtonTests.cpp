// The event button raises its data-model events, in order, on every click of its button.
#include "engine/core/LogCapture.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/EventSystem.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "korvane/MVVM/TypedEvents.h"
#include "korvane/MVVMComponents/MVVMEventInvokeButton.h"
#include "tests/korvane/MVVM/ModelFixture.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace korvane::MVVM;
using korvane::MVVM::test::Member;
using korvane::MVVM::test::Model;
using korvane::MVVM::test::ModelFixture;

// Clicks a real button through the input system and records which model events it raises. SetUp
// loads a model with two events, subscribes a listener to each and leaves the button object
// inactive. A test then fills the button's event list, activates the object and calls Click, after
// which "heard" holds the event ids in the order they were raised.
class EventButton : public engine::test::WorldTest {
protected:
    ModelFixture fixture;
    std::vector<std::string> heard;
    MVVMEventInvokeButton* eventButton = nullptr;

    void SetUp() override {
        fixture.Load(
            {{"M.asset.json", Model({Member("start", "VoidEvent"), Member("win", "IntEvent")})}});
        // The lambda copies the pointer to a string literal, so it stays valid after the loop. The
        // model must already be loaded, since Event looks the members up in it.
        for (const char* id : {"start", "win"})
            Event(id).Invoked().Add([this, id] { heard.push_back(id); });
        world.Create<engine::ui::EventSystem>("EventSystem");
        engine::GameObject& canvas = world.Create("Canvas");
        canvas.AddComponent<engine::ui::Canvas>();
        engine::GameObject& object = world.Create("Play", canvas.transform());
        // Kept inactive so that each test can fill the event list before the component wakes.
        object.SetActive(false);
        engine::ui::RectTransform::Of(object).SetSizeDelta({200, 200}); // centred on the screen
        object.AddComponent<engine::ui::Image>();
        eventButton = &object.AddComponent<MVVMEventInvokeButton>();
    }
    // Returns both members through the event type without arguments, although "win" is an
    // IntEvent, so one listener signature serves both.
    DataModelEvent<>& Event(const char* id) {
        return fixture.Get<DataModelEvent<>>(std::string("M.asset.json#") + id);
    }
    // Press and release go to the same point, the middle of the default screen, where the 200 by
    // 200 button lies. Both are queued before a single step, which therefore handles the whole
    // click.
    void Click() {
        const engine::Vector2 centre(engine::InputSystem::kDefaultWidth / 2.0f,
                                     engine::InputSystem::kDefaultHeight / 2.0f);
        engine::InputSystem::Current().Push(
            engine::InputEvent::Pointer(engine::InputEvent::Kind::PointerDown, 0, centre));
        engine::InputSystem::Current().Push(
            engine::InputEvent::Pointer(engine::InputEvent::Kind::PointerUp, 0, centre));
        world.Step(1);
    }
};

TEST_F(EventButton, EachClickRaisesEveryEventInArrayOrder) {
    // "win" goes in before "start", the reverse of their order in the model and of the
    // subscriptions, so only the order of the list can explain the result.
    eventButton->Events().emplace_back(&Event("win"));
    eventButton->Events().emplace_back(&Event("start"));
    eventButton->gameObject().SetActive(true);
    ASSERT_NE(eventButton->GetComponent<engine::ui::Button>(), nullptr)
        << "the required button was added";

    Click();
    Click();
    EXPECT_EQ(heard, (std::vector<std::string>{"win", "start", "win", "start"}));

    // The count stays at the 4 entries from the two earlier clicks.
    eventButton->GetComponent<engine::ui::Button>()->SetInteractable(false);
    Click();
    EXPECT_EQ(heard.size(), 4u) << "a non-interactable button raises nothing";
}

TEST_F(EventButton, AnEmptyReferenceIsLoggedAndTheOthersStillFire) {
    engine::LogCapture log;
    // A default-made entry refers to no event. It comes first, so the test shows that the loop
    // goes on past it, and the logged index is 0.
    eventButton->Events().emplace_back();
    eventButton->Events().emplace_back(&Event("start"));
    eventButton->gameObject().SetActive(true);
    Click();
    EXPECT_EQ(heard, (std::vector<std::string>{"start"}));
    EXPECT_TRUE(log.Contains(engine::LogType::Error,
                             "MVVMEventInvokeButton: event 0 has no event assigned"));
}

} // namespace
