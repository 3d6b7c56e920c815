#pragma once
// A node of the retained element tree: a name, a list of style classes, children it owns, an
// inline style, and what the style and layout passes computed for it (resolvedStyle(), layout()).
// Elements are drawing-independent; a drawer reads the resolved rectangle, style and text.
// A parent owns its children (std::unique_ptr); refer to an element only while it is in the tree.
#include "engine/core/Event.h"
#include "engine/core/Exception.h"
#include "engine/math/Rect.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/Style.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LayoutPass;
class Panel;
class StyleSheet;

enum class PickingMode { Position = 0, Ignore = 1 };

class VisualElement {
public:
    VisualElement() = default;
    explicit VisualElement(std::string name) : _name(std::move(name)) {}
    virtual ~VisualElement();
    VisualElement(const VisualElement&) = delete;
    VisualElement& operator=(const VisualElement&) = delete;

    const std::string& name() const { return _name; }
    void SetName(std::string name);

    // Style classes. Changing them restyles the tree at the next panel update.
    const std::vector<std::string>& GetClasses() const { return _classes; }
    bool ClassListContains(std::string_view className) const;
    void AddToClassList(std::string_view className);
    void RemoveFromClassList(std::string_view className);
    void ToggleInClassList(std::string_view className);
    void EnableInClassList(std::string_view className, bool enable);
    void ClearClassList();

    // Hierarchy. Add and Insert put the child into contentContainer() (a foldout's content, for
    // instance); the hierarchy forms work on this element's own children.
    VisualElement* parent() const { return _parent; }
    template <class T> T& Add(std::unique_ptr<T> child) {
        if (!child) throw ArgumentNullException("Value cannot be null.", "child");
        T& added = *child;
        contentContainer().HierarchyInsert(contentContainer().childCount(), std::move(child));
        return added;
    }
    template <class T, class... Args> T& Add(Args&&... args) {
        return Add(std::make_unique<T>(std::forward<Args>(args)...));
    }
    void Insert(int index, std::unique_ptr<VisualElement> child);
    void HierarchyInsert(int index, std::unique_ptr<VisualElement> child);
    // Takes child out of this element's own children and hands it back (empty when it isn't one).
    std::unique_ptr<VisualElement> HierarchyRemove(VisualElement& child);
    // Detaches this element from its parent and destroys it, unless the caller keeps the result.
    std::unique_ptr<VisualElement> RemoveFromHierarchy();
    // Destroys the children of contentContainer().
    void Clear();
    int childCount() const { return static_cast<int>(_children.size()); }
    VisualElement& ElementAt(int index) const {
        return *_children.at(static_cast<std::size_t>(index));
    }
    int IndexOf(const VisualElement& child) const;
    virtual VisualElement& contentContainer() { return *this; }
    bool Contains(const VisualElement& descendant) const; // itself included

    // Queries: the first element (this one included, then descendants depth first in child
    // order) of type T with the name and the class, either left empty to match any.
    template <class T = VisualElement>
    T* Q(std::string_view name = {}, std::string_view className = {}) {
        T* found = nullptr;
        Visit([&](VisualElement& element) {
            if (found) return false;
            if (auto* typed = dynamic_cast<T*>(&element);
                typed && Matches(element, name, className))
                found = typed;
            return !found;
        });
        return found;
    }
    // Every match, in the same order.
    template <class T = VisualElement>
    std::vector<T*> Query(std::string_view name = {}, std::string_view className = {}) {
        std::vector<T*> found;
        Visit([&](VisualElement& element) {
            if (auto* typed = dynamic_cast<T*>(&element);
                typed && Matches(element, name, className))
                found.push_back(typed);
            return true;
        });
        return found;
    }

    // Style sheets that apply to this element and its descendants.
    void AddStyleSheet(std::shared_ptr<const StyleSheet> sheet);
    bool RemoveStyleSheet(const StyleSheet& sheet);
    const std::vector<std::shared_ptr<const StyleSheet>>& styleSheets() const {
        return _styleSheets;
    }

    // Values set in code, stronger than any style sheet rule. Change through SetStyle so the
    // panel restyles; read through style().
    const Style& style() const { return _style; }
    template <class F> void SetStyle(F&& change) {
        change(_style);
        MarkDirty();
    }
    const ResolvedStyle& resolvedStyle() const { return _resolved; }
    // Whether this element and all its ancestors are displayed (by the last style pass).
    bool IsDisplayed() const;

    // The rectangle in panel pixels (x right, y down, origin at the panel's top left) that the
    // last layout pass gave the element's border box.
    const Rect& layout() const { return _layout; }

    // A disabled element and its subtree ignore the pointer but still hide what lies below.
    bool enabledSelf() const { return _enabledSelf; }
    bool enabledInHierarchy() const;
    void SetEnabled(bool enabled);

    PickingMode pickingMode() const { return _pickingMode; }
    void SetPickingMode(PickingMode mode) { _pickingMode = mode; }

    // The text a drawer shows on the element (empty for plain containers).
    virtual std::string_view displayText() const { return {}; }

    // The panel this element's tree is attached to, or nullptr.
    Panel* panel() const;

    // Raised while a pointer event bubbles from the hit element up to the root.
    Event<void(PointerEvent&)> pointerDown;
    Event<void(PointerEvent&)> pointerUp;
    Event<void(PointerEvent&)> pointerMove;

    // Asks the panel to restyle and lay out again at its next update.
    void MarkDirty();

protected:
    friend class LayoutPass;
    friend class Panel;
    friend class StyleResolver;

    // Controls that react to a press: the nearest clickable element on the pointer's path takes
    // the pointer until it is released.
    virtual bool IsClickable() const { return false; }
    virtual void OnPress() {}
    virtual void OnRelease() {}
    // Released over the element it was pressed on.
    virtual void OnClick() {}
    // The pointer that pressed this element moved by delta pixels while holding it.
    virtual void OnDrag(Vector2 /*delta*/) {}
    // A wheel turned over this element or a descendant; true when it used the turn (the
    // element scrolled), false to pass it to the ancestors.
    virtual bool OnWheel(float /*delta*/) { return false; }
    // Each panel update while this element holds the pointer; time is the panel's clock.
    virtual void OnTick(double /*time*/) {}
    // The size of what is inside the padding, before the parent stretches or grows it; the
    // default measures the text and the children as a flex box.
    virtual Vector2 MeasureContent(LayoutPass& pass);
    // Places the children inside contentRect; the default is a flex box.
    virtual void ArrangeChildren(LayoutPass& pass, const Rect& contentRect);

private:
    template <class F> bool Visit(F&& visitor) {
        if (!visitor(*this)) return false;
        for (const auto& child : _children)
            if (!child->Visit(visitor)) return false;
        return true;
    }
    static bool Matches(const VisualElement& element, std::string_view name,
                        std::string_view className);

    std::string _name;
    std::vector<std::string> _classes;
    std::vector<std::unique_ptr<VisualElement>> _children;
    std::vector<std::shared_ptr<const StyleSheet>> _styleSheets;
    VisualElement* _parent = nullptr;
    Panel* _panel = nullptr; // set on the panel's own top element only
    Style _style;
    ResolvedStyle _resolved;
    Rect _layout;
    bool _enabledSelf = true;
    PickingMode _pickingMode = PickingMode::Position;
};

} // namespace engine
