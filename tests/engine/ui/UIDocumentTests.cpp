/*
 * Checks where a UI document gets its element tree: from a layout file read when its object wakes,
 * or from elements built in code and handed over. The file tests therefore add the component to an
 * inactive object, set the path and only then activate it. The others cover how world steps drive
 * timed elements and what remains when the file can't be read.
 */
#include "engine/core/LogCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RepeatButton.h"
#include "engine/ui/StyleSheet.h"
#include "engine/ui/UIDocument.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TestWorld.h"

#include <fstream>

namespace engine {
namespace {

using test::WorldTest;

TEST_F(WorldTest, UIDocumentLoadsItsLayoutAtAwakeAndFillsThePanel) {
    auto dir = test::ScratchDir();
    std::ofstream(dir / "doc.layout.json")
        << R"({ "root": { "name": "DebugPanel", "children": [ { "name": "TabsContainer" },
                                                               { "name": "ContentContainer" } ] } })";
    GameObject& object = world.Create("Panel");
    // Keeping the object inactive delays the component's awake until the path is set. On an active
    // object the awake would come before there was a path to load.
    object.SetActive(false);
    auto& document = object.AddComponent<UIDocument>();
    document.sourceAsset = (dir / "doc.layout.json").string();
    object.SetActive(true);
    world.Step();

    VisualElement* root = document.rootVisualElement();
    ASSERT_EQ(root->name(), "DebugPanel");
    EXPECT_EQ(root->parent(), &document.panel().visualTree());
    EXPECT_NE(root->Q("ContentContainer"), nullptr);
    // Neither the root nor its children ask for a size, yet the root covers the whole 1080 × 1920
    // panel.
    EXPECT_EQ(root->layout(), (Rect{0, 0, 1080, 1920}));

    // A sheet on the root's parent styles the whole document.
    root->parent()->AddStyleSheet(
        std::make_shared<const StyleSheet>(StyleSheet::Parse(".hidden { display: none; }")));
    root->Q("TabsContainer")->AddToClassList("hidden");
    world.Step();
    EXPECT_FALSE(root->Q("TabsContainer")->IsDisplayed());
}

TEST_F(WorldTest, UIDocumentBuiltInCodeTicksRepeatButtonsWithFrames) {
    auto& document = world.Create<UIDocument>("Panel");
    auto root = std::make_unique<VisualElement>("Root");
    int fired = 0;
    // The button waits 100 ms before it first fires and 50 ms between later firings.
    auto& repeat = root->Add<RepeatButton>([&] { ++fired; }, 100, 50);
    repeat.SetStyle([](Style& s) { s.height = 50; });
    document.SetRootVisualElement(std::move(root));
    world.Step();
    // The event goes straight to the panel, so the point is in panel pixels and needs no halving
    // or flip. y 10 is inside the 50 high button.
    document.panel().PointerDown({10, 10});
    world.Step(12); // 0.2 s: at 0.1, 0.15 and 0.2
    EXPECT_EQ(fired, 3);
    document.panel().PointerUp({10, 10});
    // Another 0.2 s would bring more firings if the release had not ended the repeat.
    world.Step(12);
    EXPECT_EQ(fired, 3);
}

TEST_F(WorldTest, UIDocumentWithBrokenLayoutLogsTheFault) {
    // The capture has to exist before the object is activated, since the fault is logged during
    // that call.
    LogCapture log;
    GameObject& object = world.Create("Panel");
    object.SetActive(false);
    auto& document = object.AddComponent<UIDocument>();
    document.sourceAsset = "/nonexistent/doc.layout.json";
    object.SetActive(true);
    EXPECT_TRUE(
        log.Contains(LogType::Exception,
                     "AssetException: /nonexistent/doc.layout.json: the file can't be read"));
    // A failed load still leaves a root element, so code that queries the document has something
    // to search.
    EXPECT_NE(document.rootVisualElement(), nullptr);
}

} // namespace
} // namespace engine
