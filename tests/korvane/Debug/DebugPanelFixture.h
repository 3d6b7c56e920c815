/*
 * Gives panel tests a ready object, access to its tabs by label, and simulated fingers on the
 * screen. The object is put together while inactive and then switched on, so the panel starts with
 * its document, logger and content in place.
 */
#pragma once
// A debug panel on an object built in code: a document with "TabsContainer" and
// "ContentContainer", a logger, a content provider running `populate`, and the panel, whose
// settings `configure` may change before it starts.
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIDocument.h"
#include "korvane/Debug/ContentProvider.h"
#include "korvane/Debug/DebugPanel.h"
#include "korvane/Debug/GroupElement.h"
#include "korvane/Debug/Logger.h"
#include "korvane/Debug/TabElement.h"
#include "tests/support/TestWorld.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace korvane::Debug::test {

class ScriptedContent final : public ContentProvider {
public:
    // May stay empty; the panel then gets no content from this provider.
    std::function<void(DebugPanel&)> populate;
    void PopulateContent(DebugPanel& panel) override {
        if (populate) populate(panel);
    }
};

class DebugPanelTest : public engine::test::WorldTest {
protected:
    // The container names can be replaced, so a test can build a document that lacks one of them.
    DebugPanel& MakePanel(std::function<void(DebugPanel&)> populate = {},
                          std::function<void(DebugPanel&)> configure = {},
                          std::vector<std::string> containers = {"TabsContainer",
                                                                 "ContentContainer"}) {
        engine::GameObject& object = world.Create("Debug");
        // Must come before the components are added: on an active object they could start before
        // the root element, populate and configure are set.
        object.SetActive(false);
        auto& document = object.AddComponent<engine::UIDocument>();
        auto root = std::make_unique<engine::VisualElement>("DebugPanel");
        for (const auto& name : containers) root->Add<engine::VisualElement>(name);
        document.SetRootVisualElement(std::move(root));
        object.AddComponent<Logger>();
        object.AddComponent<ScriptedContent>().populate = std::move(populate);
        auto& panel = object.AddComponent<DebugPanel>();
        if (configure) configure(panel);
        // Starts the components, so changes to settings that are read at the start have to be made
        // in configure.
        object.SetActive(true);
        return panel;
    }

    static std::vector<std::string> TabNames(DebugPanel& panel) {
        std::vector<std::string> names;
        // The tabs root is dereferenced unchecked, so the panel must have found its container
        // before this is called.
        for (TabElement* tab : TabElement::GetTabs(*panel.tabsRoot())) names.push_back(tab->text());
        return names;
    }
    static TabElement& Tab(DebugPanel& panel, std::string_view label) {
        TabElement* tab = TabElement::FirstOrDefault(*panel.tabsRoot(), label);
        // Throwing with the label makes a missing tab fail the test with a clear message instead
        // of a null reference.
        if (!tab) throw std::runtime_error("no tab " + std::string(label));
        return *tab;
    }

    // Ids start at 1 and each finger has its own place: three fingers land at x = 100, 200 and
    // 300, with y = 300.
    void PutFingers(int count) {
        for (int id = 1; id <= count; ++id)
            engine::InputSystem::Current().Push(engine::InputEvent::Pointer(
                engine::InputEvent::Kind::PointerDown, id, {100.0f * float(id), 300}));
    }
    // Uses the same ids and positions as PutFingers, so each finger lifts where it went down. A
    // smaller count leaves the higher ids pressed.
    void LiftFingers(int count) {
        for (int id = 1; id <= count; ++id)
            engine::InputSystem::Current().Push(engine::InputEvent::Pointer(
                engine::InputEvent::Kind::PointerUp, id, {100.0f * float(id), 300}));
    }
};

} // namespace korvane::Debug::test
