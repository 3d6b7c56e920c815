// The level bridges over a running level manager (the chain L1 -> L2 -> L3, L1 with an
// environment): the dispatcher's data-model events, the level buttons' states and actions, and
// the overlay's log lines and buttons.
#include "engine/assets/AssetStore.h"
#include "engine/core/Exception.h"
#include "engine/core/LogCapture.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Scenes.h"
#include "korvane/MVVM/DataModel.h"
#include "korvane/SceneManagement/LevelEventsDispatcher.h"
#include "korvane/SceneManagement/SceneManager.h"
#include "korvane/SceneManagement/WorldGraphEventInvokeButton.h"
#include "korvane/SceneManagement/WorldGraphManager.h"
#include "korvane/SceneManagement/WorldGraphManagerGUI.h"
#include "korvane/SceneManagement/WorldGraphProjectSettings.h"
#include "tests/korvane/SceneManagement/GraphFixture.h"
#include "tests/korvane/SceneManagement/LevelManagerFixture.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

using namespace korvane::SceneManagement;
using korvane::SceneManagement::test::GraphBuilder;
using ::testing::ElementsAre;
using W = WorldGraphManager;

namespace {

// Matches by substring, so a test can name the part it cares about without the text around it; an
// empty log gives false.
bool Logged(const engine::LogCapture& log, const std::string& part) {
    for (const std::string& message : log.messages())
        if (message.find(part) != std::string::npos) return true;
    return false;
}

// Shared ground for the bridge tests: SetUp only loads the first scene, and the level manager
// begins to work when a test calls Start. A bridge can therefore be created either before or after
// the first level is running.
class LevelBridgesTest : public korvane::SceneManagement::test::LevelManagerTest {
protected:
    void SetUp() override {
        LevelManagerTest::SetUp();
        // The bridges a test makes live in the first scene, as in the game.
        engine::Scenes::LoadSceneImmediate("Init");
    }

    // Kept out of SetUp so that a test can first create its bridges, counters and probes and then
    // observe the very first level load, L1 with its environment.
    void Start() {
        SceneManager::Init();
        world.Step(1);
        Settle();
    }

    // A null handle gives "none", so the path can also be compared before Start, when no level is
    // loaded.
    std::string LevelPath() { return W::Level().Handle() ? W::Level().Handle()->Path() : "none"; }
};

// --- LevelEventsDispatcher ---------------------------------------------------------------------

class LevelEventsDispatcherTest : public LevelBridgesTest {
protected:
    void SetUp() override {
        LevelBridgesTest::SetUp();
        // The shipped model, so its GUIDs are checked against the committed interface too.
        const auto folder = engine::test::ScratchDir();
        // copy_file does not create directories, so the "levels" folder in kModel has to exist
        // before the copy.
        std::filesystem::create_directories(folder / "levels");
        std::filesystem::copy_file(engine::test::AssetsDir() / kModel, folder / kModel);
        models.LoadAll(folder);
        model = models.Find<korvane::MVVM::DataModel>(kModel);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use model
        // without checking it for null.
        ASSERT_NE(model, nullptr);
    }

    // Counts the raises of the model's four events, in the interface's field order.
    void Count(SceneManagerModelInterface& view) {
        // The order fixes the indexes of raised: 0 and 1 are before and after a load, 2 and 3
        // before and after a completion.
        korvane::MVVM::Event<>* events[] = {&view.BeforeLevelLoaded, &view.AfterLevelLoaded,
                                            &view.BeforeLevelCompletion,
                                            &view.AfterLevelCompletion};
        for (int i = 0; i < 4; ++i) {
            ASSERT_TRUE(events[i]->HasReference()) << "event " << i;
            // i is captured by value because each handler must keep its own index after the loop
            // has moved on.
            connections.push_back(events[i]->Invoked().Connect([this, i] { ++raised[i]; }));
        }
    }

    static constexpr const char* kModel = "levels/SceneManagerModel.asset.json";
    engine::AssetStore models;
    korvane::MVVM::DataModel* model = nullptr;
    std::array<int, 4> raised{};
    // Declared last and so destroyed first, while the counters the handlers write to and the store
    // that loaded the model still exist.
    std::vector<engine::Connection> connections;
};

// The counters are never reset, so each expected array is the previous one plus what the last step
// raised.
TEST_F(LevelEventsDispatcherTest, ForwardsLevelEventsOnlyWhileEnabledAndOncePerBinding) {
    // The capture begins before SetModel, so that a complaint about a member that can't be found
    // would show up in it.
    engine::LogCapture log;
    auto& dispatcher = world.Create<LevelEventsDispatcher>("Dispatcher");
    dispatcher.SceneManagerModel().SetModel(model);
    EXPECT_TRUE(log.messages().empty()) << "every member of the shipped model is found by its hash";
    EXPECT_EQ(dispatcher.SceneManagerModel().CurrentLevelNumber.Asset()->name(),
              "CurrentLevelNumber");
    Count(dispatcher.SceneManagerModel());

    Start();
    EXPECT_EQ(raised, (std::array<int, 4>{1, 1, 0, 0}))
        << "the environment's loads are not forwarded";
    // Completing loads nothing: only the last two counters move, from 0 to 1.
    W::TryCompleteLevel();
    EXPECT_EQ(raised, (std::array<int, 4>{1, 1, 1, 1}));

    dispatcher.SetEnabled(false);
    // The level still changes here; only the forwarding is off, so the counters must stay as they
    // were.
    W::TryLoadNextLevel();
    Settle();
    EXPECT_EQ(raised, (std::array<int, 4>{1, 1, 1, 1})) << "disabled: nothing forwarded";

    dispatcher.SetEnabled(true);
    // Enabling has already bound the events once, so this call adds a second set and one reload
    // counts twice: 1 + 2 = 3.
    dispatcher.BindEvents();
    W::TryReloadLevel();
    Settle();
    EXPECT_EQ(raised, (std::array<int, 4>{3, 3, 1, 1})) << "bound twice: raised twice";
    // One of the two sets remains, so the next reload adds one: 3 + 1 = 4. Removing both would
    // leave 3, removing none would give 5.
    dispatcher.UnbindEvents();
    W::TryReloadLevel();
    Settle();
    EXPECT_EQ(raised, (std::array<int, 4>{4, 4, 1, 1})) << "each unbinding takes one set away";
}

// --- WorldGraphEventInvokeButton -----------------------------------------------------------------

using Type = WorldGraphEventInvokeButton::Type;

class LevelButtonTest : public LevelBridgesTest {
protected:
    // The type is set after Create has returned, so UpdateState must follow it for the state to
    // belong to this type.
    WorldGraphEventInvokeButton& Make(Type type) {
        auto& button = world.Create<WorldGraphEventInvokeButton>("Button");
        button._type = type;
        button.UpdateState();
        return button;
    }
    // "on" (interactable, opaque) or "off" (not interactable, at the disabled alpha).
    static std::string State(const WorldGraphEventInvokeButton& button) {
        // Both properties must agree. A group still at alpha 0.5 after _disabledAlpha was set to
        // 0.25 gives "mixed", so a half-done update matches neither expected word. The exact float
        // comparisons work because the alphas used here (1, 0.5, 0.25) have exact binary forms.
        const auto& group = *button._canvasGroup;
        if (group.interactable() && group.alpha() == 1.0f) return "on";
        if (!group.interactable() && group.alpha() == button._disabledAlpha) return "off";
        return "mixed";
    }
    std::vector<std::string> States(const std::vector<WorldGraphEventInvokeButton*>& buttons) {
        std::vector<std::string> states;
        for (auto* button : buttons) states.push_back(State(*button));
        return states;
    }
};

TEST_F(LevelButtonTest, GreysOutWhileItsActionIsNotPossible) {
    auto& reload = Make(Type::Reload);
    auto& next = Make(Type::LoadNext);
    auto& complete = Make(Type::Complete);
    auto& previous = Make(Type::LoadPrevious);
    // This order is the order of the words in every States check below: reload, next, complete,
    // previous.
    const std::vector<WorldGraphEventInvokeButton*> all = {&reload, &next, &complete, &previous};
    ASSERT_NE(reload.GetComponent<engine::ui::Button>(), nullptr) << "the button is required";
    EXPECT_EQ(reload._disabledAlpha, 0.5f);
    EXPECT_THAT(States(all), ElementsAre("off", "off", "off", "off")) << "no current manager";

    // Every level load updates the states: before it (loading) and after it.
    std::vector<std::vector<std::string>> whileLoading;
    // Records the buttons' states from inside the level's BeforeLoad event, one entry per level
    // load. It holds references to the locals above, which therefore have to outlive the loads.
    auto probe = W::Level().BeforeLoad.Connect(
        [&](W&, SceneHandle*) { whileLoading.push_back(States(all)); });
    Start();
    // An assertion rather than an expectation, because the next line reads element 0. The count of
    // one also shows that the environment's load does not raise the level's event.
    ASSERT_EQ(whileLoading.size(), 1u);
    EXPECT_THAT(whileLoading[0], ElementsAre("off", "off", "off", "off"));
    EXPECT_THAT(States(all), ElementsAre("on", "on", "on", "off"))
        << "L1 is the entry: no previous";

    W::TryLoadNextLevel();
    Settle();
    // Two steps along the chain, L1 to L2 to L3, with a Settle between them so that the second
    // request starts from a finished load.
    W::TryLoadNextLevel();
    Settle();
    ASSERT_EQ(LevelPath(), "L3");
    EXPECT_THAT(States(all), ElementsAre("on", "off", "on", "on"))
        << "L3 ends a chain without loop";
    EXPECT_EQ(next._canvasGroup->alpha(), 0.5f);

    // No level is loaded here, so the direct UpdateState call is what carries the new alpha over
    // to the canvas group.
    next._disabledAlpha = 0.25f;
    next.UpdateState();
    EXPECT_EQ(next._canvasGroup->alpha(), 0.25f);
}

TEST_F(LevelButtonTest, AClickRunsItsActionOnTheCurrentManagerAndOnlyLogsWithoutOne) {
    auto& next = Make(Type::LoadNext);
    // Created after the button, so the exact one-message check below covers Call alone and nothing
    // logged while the button was made.
    engine::LogCapture log;
    next.Call();
    EXPECT_THAT(log.messages(), ElementsAre("<b>WorldGraphEventInvokeButton</b>: can't invoke "
                                            "event, current manager is null"));
    EXPECT_EQ(LevelPath(), "none");

    Start();
    // Goes through the UI button's press, which proves the wiring between the two components; the
    // later cases call the action directly.
    next.GetComponent<engine::ui::Button>()->Press();
    Settle();
    EXPECT_EQ(LevelPath(), "L2");
    auto& previous = Make(Type::LoadPrevious);
    previous.Call();
    Settle();
    EXPECT_EQ(LevelPath(), "L1");
    auto& complete = Make(Type::Complete);
    complete.Call();
    EXPECT_EQ(manager._references.CompletedLevelsCount.Value(), 1);

    auto& broken = Make(Type::Reload);
    // Put in after Make, so UpdateState ran with a valid type and Call is the one to meet the
    // value 7, which must throw rather than be ignored.
    broken._type = static_cast<Type>(7);
    EXPECT_THROW(broken.Call(), engine::ArgumentOutOfRangeException);
}

// --- WorldGraphManagerGUI ------------------------------------------------------------------------

class LevelOverlayTest : public LevelBridgesTest {
protected:
    // Clicks the overlay's row (1 is the first) with a tap of the primary pointer.
    void ClickRow(int row) {
        // Aims at the middle of a row: rows are 110 apart and 100 high, after an offset of 50. Row
        // 1 gives 50 + 110 + 50 = 210, the centre of the rectangle from 160 to 260 that the
        // drawing test checks.
        const float fromTop = 50.0f + 110.0f * float(row) + 50.0f;
        // The rows are measured from the top but the pointer's y from the bottom, hence the
        // subtraction from the screen height. An x of 100 lies within the row, which spans 50 to
        // 850.
        const engine::Vector2 at{100, float(engine::Screen::height()) - fromTop};
        using Kind = engine::InputEvent::Kind;
        // Press and release are both queued before the single step, so one frame receives the
        // whole tap.
        engine::InputSystem::Current().Push(engine::InputEvent::Pointer(Kind::PointerDown, 0, at));
        engine::InputSystem::Current().Push(engine::InputEvent::Pointer(Kind::PointerUp, 0, at));
        world.Step();
    }
    // Returns the texts in drawing order, leaving out other kinds of command; the copies stay
    // valid when a later frame draws again.
    std::vector<std::string> Texts() {
        const auto& overlay = engine::RenderSystem::Current().overlay();
        std::vector<std::string> texts;
        for (const auto& command : overlay.commands())
            if (command.kind == engine::DrawList2D::Kind::Text)
                texts.emplace_back(overlay.TextOf(command));
        return texts;
    }
};

TEST_F(LevelOverlayTest, DrawsItsRowsAndItsButtonsDriveTheLevels) {
    engine::LogCapture log; // the overlay logs every level event
    world.Create<WorldGraphManagerGUI>("Overlay");
    Start();
    // One more frame after the load has settled, so the overlay's commands show the finished
    // state.
    world.Step();
    EXPECT_THAT(Texts(),
                ElementsAre("Load next", "Reload", "Complete", "Loaded level scene: L1",
                            "Loaded level handle: L1", "Loaded environment scene: Env",
                            "Loaded environment handle: Env", "Current graph manager: Levels"));
    // Checked before the first ClickRow, because that steps the world and the overlay is drawn
    // anew.
    const auto& first = engine::RenderSystem::Current().overlay().commands()[0];
    EXPECT_EQ(first.rect, (engine::Rect{50, 160, 800, 100}));

    ClickRow(3); // Complete
    EXPECT_EQ(manager._references.CompletedLevelsCount.Value(), 1);
    ClickRow(1); // Load next
    Settle();
    EXPECT_EQ(LevelPath(), "L2");
    ClickRow(2); // Reload
    // Checked before Settle, while the reload that the click started is still under way.
    EXPECT_TRUE(W::IsLoading());
    Settle();
    world.Step();
    EXPECT_THAT(Texts(), ::testing::Contains("Loaded environment scene: ")) << "L2 has none";
}

TEST_F(LevelOverlayTest, LogsEveryLevelEventAndItsButtonsRaiseWithoutAManager) {
    engine::LogCapture log;
    world.Create<WorldGraphManagerGUI>("Overlay");
    // Start has not run yet, so the button's action finds no manager. The exception does not reach
    // the test; it ends up in the log.
    ClickRow(1);
    EXPECT_TRUE(Logged(log, W::NO_MANAGER_MESSAGE)) << "the frame logs the manager's exception";

    // Drops the messages of the failed click, so the lines below can only come from the running
    // manager.
    log.Clear();
    Start();
    W::TryCompleteLevel();
    W::TryReloadLevel();
    Settle();
    const std::string who = "<b><color=yellow>Levels</color></b>: ";
    // Each line has to be present, but their order and number are not checked; the reload logs the
    // load lines a second time.
    for (const char* line : {"Before environment loaded. Handle Env (SceneHandle)",
                             "After environment loaded. Handle Env (SceneHandle), scene Env",
                             "Before level loaded. Handle L1 (SceneHandle)",
                             "After level loaded. Handle L1 (SceneHandle), scene L1",
                             "Before level completed. Handle L1 (SceneHandle), scene L1",
                             "After level completed. Handle L1 (SceneHandle), scene L1",
                             "Before level reload. Handle L1 (SceneHandle), scene L1"})
        EXPECT_TRUE(log.Contains(engine::LogType::Log, who + line)) << line;
}

} // namespace
