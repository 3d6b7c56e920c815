/*
 * Arranges rows in two phases: the public setters only record state and mark the tree dirty, and
 * the next layout pass calls ArrangeChildren, which creates, binds and places rows. The fixed path
 * computes positions from the item height; the dynamic path keeps running sums of heights and
 * repeats until the measured ones agree. Both clamp the scroll offset first, then choose the
 * indices in view, then go through Bind and Show for each row. Rows hold raw pointers to elements
 * that the hierarchy owns, and an index of -1 marks a row free for reuse.
 */
#include "engine/ui/ListView.h"

#include "engine/core/Exception.h"
#include "engine/ui/LayoutPass.h"

#include <algorithm>
#include <cmath>

namespace engine {

ListView::ListView() { AddToClassList("list-view"); }

void ListView::SetItemsSource(std::function<int()> count) {
    _count = std::move(count);
    RefreshItems();
}

void ListView::SetMakeItem(MakeItem makeItem) {
    _makeItem = std::move(makeItem);
    Rebuild();
}

void ListView::SetBindItem(BindItem bindItem) {
    _bindItem = std::move(bindItem);
    RefreshItems();
}

// Needs no refresh: the new callback is simply used the next time a row is released, even for rows
// bound before it was set.
void ListView::SetUnbindItem(BindItem unbindItem) { _unbindItem = std::move(unbindItem); }

void ListView::SetFixedItemHeight(float height) {
    // Written as a negated comparison so that NaN is rejected too; the height is later used as a
    // divisor.
    if (!(height > 0))
        throw ArgumentOutOfRangeException(
            "The fixed item height must be above 0, not " + std::to_string(height) + ".", "height");
    _itemHeight = height;
    MarkDirty();
}

void ListView::SetScrollOffset(float offset) {
    // Only the lower bound is applied here. The upper one depends on the item count and view
    // height, which ClampScroll gets at the next layout.
    _scroll = std::max(0.0f, offset);
    _scrollToIndex.reset();
    MarkDirty();
}

bool ListView::OnWheel(float delta) {
    const float before = _scroll;
    // Uses the view height of the last layout. At either end the offset doesn't change and the
    // answer is false, which lets Panel::Wheel offer the wheel to an ancestor.
    const float maxScroll = std::max(0.0f, contentHeight() - _viewHeight);
    _scroll = std::clamp(_scroll + delta, 0.0f, maxScroll);
    _scrollToIndex.reset();
    if (_scroll == before) return false;
    MarkDirty();
    return true;
}

void ListView::ScrollToItem(int index) {
    _scrollToIndex = index;
    MarkDirty();
}

void ListView::RefreshItems() {
    // Forgets measured heights, since changed items may measure differently. Setting each index to
    // -1 below is what makes Bind call bindItem again even when a row gets the same index back.
    _heights.clear();
    for (Row& row : _rows) {
        if (row.index >= 0 && _unbindItem) _unbindItem(*row.element, row.index);
        row.index = -1;
    }
    MarkDirty();
}

void ListView::Rebuild() {
    DropRows();
    MarkDirty();
}

void ListView::DropRows() {
    // Rows are unbound first, while their elements are still in the hierarchy; the raw pointers
    // are cleared only after the elements are removed.
    RefreshItems();
    for (Row& row : _rows) HierarchyRemove(*row.element);
    _rows.clear();
}

int ListView::IndexOfRow(const VisualElement& row) const {
    for (const Row& held : _rows)
        if (held.element == &row) return held.index;
    return -1;
}

VisualElement* ListView::GetRootElementForIndex(int index) const {
    for (const Row& held : _rows)
        if (held.index == index && index >= 0) return held.element;
    return nullptr;
}

void ListView::SetVirtualizationMethod(CollectionVirtualizationMethod method) {
    _method = method;
    _heights.clear();
    RefreshItems();
}

float ListView::contentHeight() const {
    const int count = std::max(0, itemCount());
    // The running sums are used only if they match the current item count. Before the first
    // dynamic layout, or after the count changed, the estimate of count times item height stands
    // in.
    if (_method == CollectionVirtualizationMethod::FixedHeight ||
        _offsets.size() != static_cast<std::size_t>(count) + 1)
        return static_cast<float>(count) * _itemHeight;
    return _offsets.back();
}

void ListView::ClampScroll(const std::vector<float>& offsets, int count, float viewHeight) {
    if (_scrollToIndex) {
        // A negative index means the last item and one too large is cut to it; an empty list gives
        // -1 and is skipped. With offset 0, a view of 100 and items 22 high, item 10 spans 220 to
        // 242, so the offset becomes 142. An item already in view moves nothing.
        int index = *_scrollToIndex < 0 ? count - 1 : std::min(*_scrollToIndex, count - 1);
        if (index >= 0) {
            float top = offsets[static_cast<std::size_t>(index)];
            float bottom = offsets[static_cast<std::size_t>(index) + 1];
            if (top < _scroll)
                _scroll = top;
            else if (bottom > _scroll + viewHeight)
                _scroll = bottom - viewHeight;
        }
    }
    _scroll = std::clamp(_scroll, 0.0f,
                         std::max(0.0f, offsets[static_cast<std::size_t>(count)] - viewHeight));
}

// A row without an item isn't displayed; one with an item is, so it can be measured.
void ListView::Bind(Row& row, int index) {
    // Set before the early return below, because a newly made row already has index -1 and would
    // otherwise stay displayed without an item.
    row.element->SetStyle([&](Style& style) {
        style.display = index >= 0 ? std::optional<DisplayStyle>{} : DisplayStyle::None;
    });
    if (row.index == index) return;
    if (row.index >= 0 && _unbindItem) _unbindItem(*row.element, row.index);
    row.index = index;
    if (index >= 0 && _bindItem) _bindItem(*row.element, index);
}

void ListView::Show(LayoutPass& pass, Row& row, const Rect& rect) {
    const bool shown = row.index >= 0;
    pass.ResolveStyles(*row.element);
    pass.Arrange(*row.element, shown ? rect : Rect{rect.x, rect.y, 0, 0});
}

void ListView::ArrangeChildren(LayoutPass& pass, const Rect& content) {
    const int count = std::max(0, itemCount());
    _viewHeight = content.height;
    if (_method == CollectionVirtualizationMethod::FixedHeight)
        ArrangeFixed(pass, content, count);
    else
        ArrangeDynamic(pass, content, count);
    // A scroll request is used up by one layout, so later scrolling isn't pulled back to that
    // item.
    _scrollToIndex.reset();
}

void ListView::ArrangeFixed(LayoutPass& pass, const Rect& content, int count) {
    const float viewHeight = content.height;
    _fixedOffsets.resize(static_cast<std::size_t>(count) + 1);
    // Only the ends matter to ClampScroll for a pending index; fill just what it reads.
    _fixedOffsets[static_cast<std::size_t>(count)] = static_cast<float>(count) * _itemHeight;
    if (_scrollToIndex && count > 0) {
        int index = *_scrollToIndex < 0 ? count - 1 : std::min(*_scrollToIndex, count - 1);
        _fixedOffsets[static_cast<std::size_t>(index)] = static_cast<float>(index) * _itemHeight;
        _fixedOffsets[static_cast<std::size_t>(index) + 1] =
            static_cast<float>(index + 1) * _itemHeight;
    }
    ClampScroll(_fixedOffsets, count, viewHeight);

    // One row more than fits, so a partly scrolled view is covered at both edges.
    const int needed = std::min(count, static_cast<int>(std::ceil(viewHeight / _itemHeight)) + 1);
    while (rowCount() < needed && _makeItem) {
        std::unique_ptr<VisualElement> made = _makeItem();
        if (!made)
            throw InvalidOperationException("makeItem of list view \"" + name() +
                                            "\" returned no element.");
        made->AddToClassList("list-view-item");
        _rows.push_back({made.get(), -1});
        HierarchyInsert(childCount(), std::move(made));
    }
    // Without rows the modulo below would divide by zero.
    if (_rows.empty()) return;

    const int first = static_cast<int>(std::floor(_scroll / _itemHeight));
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        Row& row = _rows[i];
        // Row i always shows an index congruent to i, so scrolling by one item rebinds one row.
        const int slot = static_cast<int>(i);
        // The second addition and modulo turn C++'s negative remainder into a distance from first.
        // With first 7 and 5 rows, slot 0 gives -2, then 3, so index 10; slot 2 gives 0, so index
        // 7.
        const int index = first + ((slot - first) % rowCount() + rowCount()) % rowCount();
        // The list may hold more rows than needed after the view shrank; those fall past first +
        // needed and are released.
        const bool shown = index < count && index < first + needed;
        Bind(row, shown ? index : -1);
        float y = content.y + static_cast<float>(index) * _itemHeight - _scroll;
        Show(pass, row, {content.x, shown ? y : content.y, content.width, _itemHeight});
    }
}

void ListView::ArrangeDynamic(LayoutPass& pass, const Rect& content, int count) {
    const float viewHeight = content.height;
    if (_heights.size() > static_cast<std::size_t>(count))
        _heights.resize(static_cast<std::size_t>(count));
    // Only added items get the estimate; heights already measured are kept.
    _heights.resize(static_cast<std::size_t>(count), _itemHeight);
    _offsets.resize(static_cast<std::size_t>(count) + 1);
    int first = 0, last = -1;
    // Rows bound for the first time may measure other than their estimate, which moves what is in
    // view; a few rounds settle it (the rows in view are measured after the first).
    for (int round = 0; round < 4; ++round) {
        float y = 0;
        for (std::size_t i = 0; i < _heights.size(); ++i) {
            _offsets[i] = y;
            y += _heights[i];
        }
        _offsets[static_cast<std::size_t>(count)] = y;
        // A pending scroll request is applied again in each round, so it follows the item as
        // measured heights move it.
        ClampScroll(_offsets, count, viewHeight);
        // Finds the last item starting at or above the offset. With tops 0, 22, 44 and offset 30,
        // the first greater top is 44 at position 2, so first is 1. An empty list gives -1, raised
        // to 0 below, and last stays -1.
        first = static_cast<int>(std::upper_bound(_offsets.begin(), _offsets.end() - 1, _scroll) -
                                 _offsets.begin()) -
                1;
        first = std::max(first, 0);
        last = first - 1;
        while (last + 1 < count &&
               _offsets[static_cast<std::size_t>(last) + 1] < _scroll + viewHeight)
            ++last;

        // Releases rows that left the view before the search below, so they can be reused instead
        // of making new ones.
        for (Row& row : _rows)
            if (row.index < first || row.index > last) Bind(row, -1);
        bool changed = false;
        for (int index = first; index <= last; ++index) {
            Row* row = nullptr;
            // Prefers the row already bound to this item, which saves a rebind, then takes a free
            // one.
            for (Row& candidate : _rows)
                if (candidate.index == index) row = &candidate;
            if (!row)
                for (Row& candidate : _rows)
                    if (candidate.index < 0) {
                        row = &candidate;
                        break;
                    }
            if (!row) {
                if (!_makeItem) break;
                std::unique_ptr<VisualElement> made = _makeItem();
                if (!made)
                    throw InvalidOperationException("makeItem of list view \"" + name() +
                                                    "\" returned no element.");
                made->AddToClassList("list-view-item");
                _rows.push_back({made.get(), -1});
                HierarchyInsert(childCount(), std::move(made));
                row = &_rows.back();
            }
            // Binding comes before measuring because the height depends on what bindItem put into
            // the row.
            Bind(*row, index);
            pass.ResolveStyles(*row->element);
            // At least a pixel, so rows that measure nothing can't put every item in view.
            float height = std::max(1.0f, pass.Measure(*row->element).y);
            // A different height shifts every later item: one estimated at 22 that measures 40
            // pushes the rest down by 18, so the range in view must be worked out again.
            if (height != _heights[static_cast<std::size_t>(index)]) {
                _heights[static_cast<std::size_t>(index)] = height;
                changed = true;
            }
        }
        if (!changed) break;
    }
    // The last round may have changed heights after its sums were taken, so they are rebuilt
    // before rows are placed.
    float y = 0;
    for (std::size_t i = 0; i < _heights.size(); ++i) {
        _offsets[i] = y;
        y += _heights[i];
    }
    _offsets[static_cast<std::size_t>(count)] = y;
    for (Row& row : _rows) {
        if (row.index > last) Bind(row, -1);
        const std::size_t index = static_cast<std::size_t>(std::max(row.index, 0));
        float top = row.index >= 0 ? content.y + _offsets[index] - _scroll : content.y;
        Show(pass, row, {content.x, top, content.width, row.index >= 0 ? _heights[index] : 0});
    }
}

} // namespace engine
