#pragma once
// Menus under a "Screens" object, made the way a scene load makes them: the children first, then
// the group with its items listed, then everything wakes (so the group hands itself to its items)
// and the first frame starts the group.
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "korvane/Components/Menu.h"
#include "korvane/Components/MenuGroup.h"
#include "tests/support/TestWorld.h"

#include <string>
#include <vector>

namespace korvane::Components::test {

class MenuTest : public engine::test::WorldTest {
protected:
    engine::GameObject& screens = world.Create("Screens");

    Menu& AddMenu(const std::string& name, MenuType type, bool keepOnTop = false) {
        auto& menu = world.Create(name, screens.transform()).AddComponent<Menu>();
        menu._type = type;
        menu._keepOnTop = keepOnTop;
        return menu;
    }
    // A group over the children made so far; its Start runs with the next frame.
    MenuGroup& MakeGroup() {
        screens.SetActive(false);
        auto& group = screens.AddComponent<MenuGroup>();
        group.RefreshItems();
        screens.SetActive(true);
        return group;
    }

    // The names of the children of Screens, in child order (the last is drawn on top).
    std::vector<std::string> Order() const {
        std::vector<std::string> names;
        for (int i = 0; i < screens.transform().childCount(); ++i)
            names.push_back(screens.transform().GetChild(i).gameObject().name());
        return names;
    }
    // The names of the open menus among the children, in child order.
    std::vector<std::string> OpenMenus() const {
        std::vector<std::string> names;
        for (int i = 0; i < screens.transform().childCount(); ++i) {
            auto& child = screens.transform().GetChild(i).gameObject();
            if (child.activeSelf()) names.push_back(child.name());
        }
        return names;
    }
};

using Names = std::vector<std::string>;

} // namespace korvane::Components::test
