// Load-time checks of menu and tab groups in scene files. A group's items are the item
// components of its own children (what refresh-items writes): an empty entry, or an item of
// another object, would open and close things the group does not hold and corrupt its list of
// opened items. Enumerations outside their values and a sprite swap without an image would fail
// silently at run time.
#include "engine/assets/ContentChecks.h"
#include "engine/core/Exception.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "korvane/Components/MenuGroup.h"
#include "korvane/Components/TabGroup.h"

#include <algorithm>
#include <string>

namespace korvane::Components {

namespace {

// Puts the object's path in quotes, for naming an item inside a message; the group's own path goes
// to the exception unquoted.
std::string Quoted(const engine::GameObject& object) {
    return "\"" + engine::HierarchyPath(object) + "\"";
}

// Throws at the first bad entry, so a list with several problems reports the one with the lowest
// index. For each entry the tests run from emptiness to parent to duplicates, because the later
// ones dereference or compare an entry that must exist.
template <class T> void CheckItems(const std::string& file, const engine::GameObject& object,
                                   const GroupBase<T>& group) {
    const std::string type = engine::TypeRegistry::NameFor(group);
    const std::string item = engine::TypeRegistry::Find<T>()->name;
    for (std::size_t i = 0; i < group._items.size(); ++i) {
        const std::string field = type + "._items[" + std::to_string(i) + "]";
        // Throws and so does not return, which is why the code after the empty test can
        // dereference the entry without an else.
        auto fail = [&](const std::string& problem) {
            throw engine::AssetException(file, engine::HierarchyPath(object), field, problem);
        };
        const engine::Ref<T>& entry = group._items[i];
        if (!entry)
            fail("is empty; the list holds the " + item +
                 " of each child (korvane-tool refresh-items writes it)");
        // Compares the immediate parent, in line with RefreshItems, which reads direct children.
        // An item on a grandchild is therefore rejected even though it lies under the group.
        if (entry->transform().parent() != &object.transform())
            fail(Quoted(entry->gameObject()) + " is not a child of the group; the list holds the " +
                 item + " of each child (korvane-tool refresh-items writes it)");
        // Searches the entries before i, so an entry cannot match itself. For the list A, B, A the
        // first two pass; at i = 2 the search covers A, B, finds index 0, and the message says
        // "also at _items[0]". When nothing matches, the result equals the end of that shortened
        // range, not the end of the list.
        auto first =
            std::find(group._items.begin(), group._items.begin() + std::ptrdiff_t(i), entry.Get());
        if (first != group._items.begin() + std::ptrdiff_t(i))
            fail(Quoted(entry->gameObject()) + " is listed twice (also at _items[" +
                 std::to_string(first - group._items.begin()) + "])");
    }
}

// An empty reference passes here, as "nothing to open"; a caller that needs a value tests for it
// beforehand. Membership matters because a group hands itself to the entries of _items in Awake:
// an item outside the list would not get this group from there, so its Open() would bypass the
// group's tracking.
template <class T> void CheckOpenAtStart(const std::string& file, const engine::GameObject& object,
                                         const GroupBase<T>& group,
                                         const engine::Ref<T>& openAtStart,
                                         const std::string& field) {
    if (!openAtStart) return;
    if (std::find(group._items.begin(), group._items.end(), openAtStart.Get()) ==
        group._items.end())
        throw engine::AssetException(file, engine::HierarchyPath(object), field,
                                     Quoted(openAtStart->gameObject()) +
                                         " is not one of the group's _items");
}

// Fits enumerations whose values are exactly 0 and 1, since the range is fixed here and not
// derived from E. Giving an enumeration a third value means changing this range and the caller's
// text in allowed. A stored 2 for a menu's type reads "2 is none of Overlay (0), Main (1)".
template <class E> void CheckEnum(const std::string& file, const engine::GameObject& object,
                                  const std::string& field, E value, const char* allowed) {
    const int number = static_cast<int>(value);
    if (number < 0 || number > 1)
        throw engine::AssetException(file, engine::HierarchyPath(object), field,
                                     std::to_string(number) + " is none of " + allowed);
}

// Checks one object, which may carry several of these components or none. For a group, the item
// list is checked before the start item, so the membership test searches a list already known to
// have no empty or repeated entries.
void CheckObject(const std::string& file, engine::GameObject& object) {
    for (const MenuGroup* group : object.GetComponents<MenuGroup>()) {
        CheckItems(file, object, *group);
        // MenuGroup::Start skips an empty reference without a word, so an enabled option that
        // names no menu would just open nothing.
        if (group->_openAtStart.enabled && !group->_openAtStart.value)
            throw engine::AssetException(file, engine::HierarchyPath(object),
                                         "MenuGroup._openAtStart.value",
                                         "is empty while the option is enabled; name one of "
                                         "the group's menus or disable it");
        // Runs whether or not the option is enabled: a disabled option that still names a menu
        // outside the group is rejected too.
        CheckOpenAtStart(file, object, *group, group->_openAtStart.value,
                         "MenuGroup._openAtStart.value");
    }
    for (const TabGroup* group : object.GetComponents<TabGroup>()) {
        CheckItems(file, object, *group);
        // This field is a plain reference without an enabled flag, so leaving it empty is valid.
        CheckOpenAtStart(file, object, *group, group->_openAtStart, "TabGroup._openAtStart");
    }
    for (const Menu* menu : object.GetComponents<Menu>())
        CheckEnum(file, object, "Menu._type", menu->_type, "Overlay (0), Main (1)");
    for (const Tab* tab : object.GetComponents<Tab>()) {
        CheckEnum(file, object, "Tab._activationType", tab->_activationType,
                  "None (0), SpriteSwap (1)");
        // The image is required for SpriteSwap alone; a tab of type None may leave _graphics
        // empty.
        if (tab->_activationType == Tab::ActivationType::SpriteSwap && !tab->_graphics)
            throw engine::AssetException(file, engine::HierarchyPath(object), "Tab._graphics",
                                         "is empty; a SpriteSwap tab shows its state on this "
                                         "image");
    }
}

// The initializer exists for its side effect, adding the check during static initialization; the
// bool merely gives the call a place to run.
[[maybe_unused]] const bool registered = [] {
    engine::ContentChecks::AddSceneObjectCheck(CheckObject);
    return true;
}();

} // namespace

} // namespace korvane::Components
