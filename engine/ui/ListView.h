#pragma once
// A scrolling list that builds only the rows it shows: makeItem creates a row element, bindItem
// fills a row for an item index, unbindItem (optional) lets go of one. Rows are recycled as the
// list scrolls. Items are all fixedItemHeight high, or (DynamicHeight) as high as their bound row
// measures, with fixedItemHeight as the estimate for items not measured yet. The items source
// gives the item count; call RefreshItems() when the items changed and Rebuild() when makeItem did.
#include "engine/ui/VisualElement.h"

#include <functional>

namespace engine {

enum class CollectionVirtualizationMethod { FixedHeight = 0, DynamicHeight = 1 };

class ListView : public VisualElement {
public:
    using MakeItem = std::function<std::unique_ptr<VisualElement>()>;
    using BindItem = std::function<void(VisualElement& row, int index)>;

    ListView();

    // A function that answers the current number of items.
    void SetItemsSource(std::function<int()> count);
    // A container read through size(); it must outlive the list view (or be replaced first).
    template <class Container> void SetItemsSource(const Container& items) {
        SetItemsSource(std::function<int()>([&items] { return static_cast<int>(items.size()); }));
    }
    int itemCount() const { return _count ? _count() : 0; }

    void SetMakeItem(MakeItem makeItem);
    void SetBindItem(BindItem bindItem);
    void SetUnbindItem(BindItem unbindItem);

    float fixedItemHeight() const { return _itemHeight; }
    // A positive height in pixels; anything else throws ArgumentOutOfRangeException.
    void SetFixedItemHeight(float height);

    CollectionVirtualizationMethod virtualizationMethod() const { return _method; }
    void SetVirtualizationMethod(CollectionVirtualizationMethod method);

    // Pixels scrolled from the top, kept within the content at each layout.
    float scrollOffset() const { return _scroll; }
    void SetScrollOffset(float offset);
    // Scrolls just enough to show the item; -1 means the last item. Applied at the next layout.
    void ScrollToItem(int index);

    // Binds every shown row again at the next layout.
    void RefreshItems();
    // Drops every row and makes them again at the next layout.
    void Rebuild();

    // The rows made so far (shown or waiting for reuse), and the index a row shows (-1: none).
    int rowCount() const { return static_cast<int>(_rows.size()); }
    int IndexOfRow(const VisualElement& row) const;
    // The row showing item index, or nullptr when it isn't shown.
    VisualElement* GetRootElementForIndex(int index) const;

protected:
    Vector2 MeasureContent(LayoutPass& /*pass*/) override { return {0, 0}; }
    // Dragging the list (not a button in it) and the wheel scroll it.
    bool IsClickable() const override { return true; }
    void OnDrag(Vector2 delta) override { SetScrollOffset(_scroll - delta.y); }
    bool OnWheel(float delta) override;
    float contentHeight() const;
    void ArrangeChildren(LayoutPass& pass, const Rect& contentRect) override;

private:
    struct Row {
        VisualElement* element;
        int index;
    };
    void DropRows();
    void ArrangeFixed(LayoutPass& pass, const Rect& content, int count);
    void ArrangeDynamic(LayoutPass& pass, const Rect& content, int count);
    // Applies a pending ScrollToItem and keeps the offset within the content; offsets[i] is the
    // top of item i, offsets[count] the content height.
    void ClampScroll(const std::vector<float>& offsets, int count, float viewHeight);
    void Bind(Row& row, int index);
    void Show(LayoutPass& pass, Row& row, const Rect& rect);

    std::function<int()> _count;
    MakeItem _makeItem;
    BindItem _bindItem, _unbindItem;
    float _itemHeight = 22;
    float _scroll = 0;
    float _viewHeight = 0; // of the last layout
    std::optional<int> _scrollToIndex;
    std::vector<Row> _rows;
    CollectionVirtualizationMethod _method = CollectionVirtualizationMethod::FixedHeight;
    // DynamicHeight: measured heights per item (estimates until measured) and their running sums,
    // kept between layouts so scrolling doesn't allocate.
    std::vector<float> _heights, _offsets;
    std::vector<float> _fixedOffsets;
};

} // namespace engine
