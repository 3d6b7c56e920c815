/*
 * Holds the element tree together and reports changes to the panel that shows it. Edits to the
 * name, classes, sheets, children or enabled state go through MarkDirty, which climbs to the top
 * element and flags its panel; in a detached tree it does nothing. Questions about ancestors are
 * answered by climbing _parent each time, so moving a subtree leaves no stored answers to correct.
 * Ownership runs downwards through _children, and HierarchyInsert and HierarchyRemove keep the
 * plain _parent pointer in step with it.
 */
#include "engine/ui/VisualElement.h"

#include "engine/core/Exception.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/Panel.h"
#include "engine/ui/StyleSheet.h"

#include <algorithm>

namespace engine {

VisualElement::~VisualElement() = default;

void VisualElement::SetName(std::string name) {
    _name = std::move(name);
    MarkDirty();
}

bool VisualElement::ClassListContains(std::string_view className) const {
    return std::find(_classes.begin(), _classes.end(), className) != _classes.end();
}

void VisualElement::AddToClassList(std::string_view className) {
    // Refusing duplicates keeps each class in the list at most once, which is why
    // RemoveFromClassList can stop at the first match.
    if (className.empty() || ClassListContains(className)) return;
    _classes.emplace_back(className);
    MarkDirty();
}

void VisualElement::RemoveFromClassList(std::string_view className) {
    auto found = std::find(_classes.begin(), _classes.end(), className);
    if (found == _classes.end()) return;
    _classes.erase(found);
    MarkDirty();
}

void VisualElement::ToggleInClassList(std::string_view className) {
    EnableInClassList(className, !ClassListContains(className));
}

void VisualElement::EnableInClassList(std::string_view className, bool enable) {
    if (enable)
        AddToClassList(className);
    else
        RemoveFromClassList(className);
}

void VisualElement::ClearClassList() {
    if (_classes.empty()) return;
    _classes.clear();
    MarkDirty();
}

void VisualElement::Insert(int index, std::unique_ptr<VisualElement> child) {
    contentContainer().HierarchyInsert(index, std::move(child));
}

void VisualElement::HierarchyInsert(int index, std::unique_ptr<VisualElement> child) {
    if (!child) throw ArgumentNullException("Value cannot be null.", "child");
    // Contains counts the element itself, so this catches adding an element to itself as well as
    // to one of its descendants. Without it the parent links would form a loop and every climb to
    // the root would run forever.
    if (child->Contains(*this))
        throw InvalidOperationException("An element can't be added below itself.");
    // An index equal to the count appends: with 3 children, 0 to 3 are valid. The child was passed
    // by value, so a refused index also destroys it.
    if (index < 0 || index > childCount())
        throw ArgumentOutOfRangeException(
            "Index was out of range. Must be non-negative and not above the child count.", "index");
    child->_parent = this;
    _children.insert(_children.begin() + index, std::move(child));
    MarkDirty();
}

std::unique_ptr<VisualElement> VisualElement::HierarchyRemove(VisualElement& child) {
    auto found = std::find_if(_children.begin(), _children.end(),
                              [&](const auto& owned) { return owned.get() == &child; });
    if (found == _children.end()) return nullptr;
    // Told before the unlinking, so the panel can still follow the child's parent links.
    if (Panel* owner = panel()) owner->OnDetach(child);
    MarkDirty();
    // Ownership is moved out first, since erasing the slot while it still held the child would
    // destroy it.
    std::unique_ptr<VisualElement> removed = std::move(*found);
    _children.erase(found);
    // With no parent the child is the top of its own tree, so panel() on it or below no longer
    // reaches the old panel.
    removed->_parent = nullptr;
    return removed;
}

std::unique_ptr<VisualElement> VisualElement::RemoveFromHierarchy() {
    if (!_parent) return nullptr;
    return _parent->HierarchyRemove(*this);
}

void VisualElement::Clear() {
    VisualElement& content = contentContainer();
    // Goes from last to first, so no remaining child has to shift. Each returned pointer is
    // dropped at once, which destroys that child.
    while (content.childCount() > 0)
        content.HierarchyRemove(content.ElementAt(content.childCount() - 1));
}

int VisualElement::IndexOf(const VisualElement& child) const {
    for (int i = 0; i < childCount(); ++i)
        if (_children[static_cast<std::size_t>(i)].get() == &child) return i;
    // Only direct children are searched, so a deeper descendant also gives -1.
    return -1;
}

bool VisualElement::Contains(const VisualElement& descendant) const {
    // Climbs from the descendant instead of searching downwards, so the cost depends on depth and
    // not on the size of the tree.
    for (const VisualElement* at = &descendant; at; at = at->_parent)
        if (at == this) return true;
    return false;
}

bool VisualElement::Matches(const VisualElement& element, std::string_view name,
                            std::string_view className) {
    return (name.empty() || element._name == name) &&
           (className.empty() || element.ClassListContains(className));
}

void VisualElement::AddStyleSheet(std::shared_ptr<const StyleSheet> sheet) {
    if (!sheet) throw ArgumentNullException("Value cannot be null.", "sheet");
    _styleSheets.push_back(std::move(sheet));
    MarkDirty();
}

// Sheets are compared by address, not content. One added twice is held twice, and each call
// removes one of them.
bool VisualElement::RemoveStyleSheet(const StyleSheet& sheet) {
    auto found = std::find_if(_styleSheets.begin(), _styleSheets.end(),
                              [&](const auto& held) { return held.get() == &sheet; });
    if (found == _styleSheets.end()) return false;
    _styleSheets.erase(found);
    MarkDirty();
    return true;
}

bool VisualElement::IsDisplayed() const {
    for (const VisualElement* at = this; at; at = at->_parent)
        if (at->_resolved.display == DisplayStyle::None) return false;
    return true;
}

bool VisualElement::enabledInHierarchy() const {
    for (const VisualElement* at = this; at; at = at->_parent)
        if (!at->_enabledSelf) return false;
    return true;
}

void VisualElement::SetEnabled(bool enabled) {
    if (_enabledSelf == enabled) return;
    _enabledSelf = enabled;
    // Only disabling is reported this way. Descendants keep their own flags, so enabling this
    // element again brings them back as they were.
    if (Panel* owner = panel(); owner && !enabled) owner->OnDisabled(*this);
    MarkDirty();
}

Panel* VisualElement::panel() const {
    const VisualElement* top = this;
    while (top->_parent) top = top->_parent;
    return top->_panel;
}

void VisualElement::MarkDirty() {
    if (Panel* owner = panel()) owner->MarkDirty();
}

Vector2 VisualElement::MeasureContent(LayoutPass& pass) { return pass.MeasureFlexContent(*this); }

// As with MeasureContent, the default hands the work back to the pass; an override replaces the
// flex rules for this element's children only.
void VisualElement::ArrangeChildren(LayoutPass& pass, const Rect& contentRect) {
    pass.ArrangeFlex(*this, contentRect);
}

} // namespace engine
