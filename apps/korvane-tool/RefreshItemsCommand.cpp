/*
 * Rebuilds the _items lists of menu and tab groups in a scene file and reports each result. Run
 * collects the objects to work on with GroupHolders, then calls Refresh for every group component
 * on them, one report line each. Refresh lets the group do the work and only compares its list
 * before and after. The scene is saved by RunSceneEdit once all groups are done, so a fault in one
 * leaves the file unchanged for all.
 */
#include "RefreshItemsCommand.h"

#include "SceneEdit.h"
#include "SceneObjectLookup.h"
#include "engine/core/Exception.h"
#include "engine/editing/SceneFileEditor.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "korvane/Components/MenuGroup.h"
#include "korvane/Components/TabGroup.h"

#include <vector>

namespace tool {

namespace {

bool HasGroup(const engine::GameObject& object) {
    return object.GetComponent<korvane::Components::MenuGroup>() ||
           object.GetComponent<korvane::Components::TabGroup>();
}

// An empty list reads "nothing" and an unset reference shows as "?", so a list with gaps can still
// be reported.
template <class T> std::string Names(const std::vector<engine::Ref<T>>& items) {
    if (items.empty()) return "nothing";
    std::string text;
    for (const engine::Ref<T>& item : items)
        text += (text.empty() ? "\"" : ", \"") + (item ? item->gameObject().name() : "?") + "\"";
    return text;
}

// Refreshes one group; returns what to report.
template <class T>
std::string Refresh(korvane::Components::GroupBase<T>& group, const std::string& file) {
    // Must be a copy: RefreshItems rewrites _items in place, and the old list is needed for the
    // comparison and the "was" text.
    const std::vector<engine::Ref<T>> before = group._items;
    group.RefreshItems();
    std::string line = file + ": the " + engine::TypeRegistry::NameFor(group) + " of " +
                       Quoted(group.gameObject()) + ": _items ";
    // If _items held A and the group now lists A and B, the line ends with: "A", "B" (was "A").
    line += before == group._items ? "already " + Names(group._items)
                                   : Names(group._items) + " (was " + Names(before) + ")";
    // Names the direct children that lack the item component, so a designer can see why a child is
    // not in the list. Grandchildren are not looked at.
    std::vector<engine::GameObject*> skipped;
    engine::Transform& parent = group.transform();
    for (int i = 0; i < parent.childCount(); ++i) {
        engine::GameObject& child = parent.GetChild(i).gameObject();
        if (!child.GetComponent<T>()) skipped.push_back(&child);
    }
    if (!skipped.empty())
        line += "; skipped " + QuotedList(skipped) + ", without a " +
                engine::TypeRegistry::Find<T>()->name;
    return line;
}

// Unlike the PathMaker lookup, several holders are no error here: without a name all of them are
// refreshed, in the order the scene lists its objects.
std::vector<engine::GameObject*> GroupHolders(const engine::SceneFileEditor& scene,
                                              const std::string& wanted) {
    const std::string& file = scene.ShownName();
    if (!wanted.empty()) {
        engine::GameObject& object = FindOneObject(scene, wanted);
        if (!HasGroup(object))
            throw engine::KeyNotFoundException(file + ": " + Quoted(object) +
                                               " has no MenuGroup or TabGroup.");
        return {&object};
    }
    std::vector<engine::GameObject*> holders;
    for (engine::GameObject* object : scene.Objects())
        if (HasGroup(*object)) holders.push_back(object);
    if (holders.empty())
        throw engine::KeyNotFoundException(file +
                                           ": no object of the scene has a MenuGroup or TabGroup.");
    return holders;
}

} // namespace

int Run(const RefreshItemsCommand& command) {
    return RunSceneEdit(command.assetsDir, command.scene, [&](engine::SceneFileEditor& scene) {
        std::vector<std::string> report;
        for (engine::GameObject* holder : GroupHolders(scene, command.object)) {
            // An object may carry both kinds of group, or several of one kind; each gets its own
            // line, menu groups first.
            for (auto* group : holder->GetComponents<korvane::Components::MenuGroup>())
                report.push_back(Refresh(*group, scene.ShownName()));
            for (auto* group : holder->GetComponents<korvane::Components::TabGroup>())
                report.push_back(Refresh(*group, scene.ShownName()));
        }
        return report;
    });
}

} // namespace tool
