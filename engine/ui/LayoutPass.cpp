/*
 * Computes element sizes and positions in two directions: Measure works from the leaves up to find
 * the size an element wants, and Arrange works from the top down to give each its final box. Both
 * call back into the element through MeasureContent and ArrangeChildren, while MeasureFlexContent
 * and ArrangeFlex implement the row and column rules. All of them read resolved styles, so
 * ResolveStyles has to run first. Boxes include border and padding; margins lie outside and are
 * handled by the parent.
 */
#include "engine/ui/LayoutPass.h"

#include "engine/ui/StyleResolver.h"
#include "engine/ui/VisualElement.h"

#include <algorithm>

namespace engine {

namespace {

bool IsRow(const VisualElement& element) {
    return element.resolvedStyle().flexDirection == FlexDirection::Row;
}

bool Shown(const VisualElement& element) {
    return element.resolvedStyle().display != DisplayStyle::None;
}

} // namespace

// Estimates half the font size per character and 1.2 times per line. "ab\nabcd" at size 10 has a
// longest line of 4 and 2 lines, giving 20 x 24. A trailing newline counts as another line.
Vector2 LayoutPass::ApproximateText(std::string_view text, float fontSize) {
    if (text.empty()) return {0, 0};
    int lines = 1, longest = 0, current = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            ++lines;
            current = 0;
        } else if ((c & 0xC0) != 0x80) { // count code points, not UTF-8 continuation bytes
            longest = std::max(longest, ++current);
        }
    }
    return {0.5f * fontSize * static_cast<float>(longest),
            1.2f * fontSize * static_cast<float>(lines)};
}

// Takes border and padding off each side. A box 100 wide with border 2 and padding 5 leaves 86,
// starting 7 further in; sizes stop at 0 when the box is too small.
Rect LayoutPass::ContentRect(const VisualElement& element) {
    const Rect& box = element.layout();
    const ResolvedStyle& style = element.resolvedStyle();
    const Edges& p = style.padding;
    const float b = style.borderWidth;
    return {box.x + b + p.left, box.y + b + p.top,
            std::max(0.0f, box.width - 2 * b - p.left - p.right),
            std::max(0.0f, box.height - 2 * b - p.top - p.bottom)};
}

void LayoutPass::ResolveStyles(VisualElement& element) { _resolver.ResolveSubtree(element); }

Vector2 LayoutPass::MeasureFlexContent(VisualElement& element) {
    const bool row = IsRow(element);
    Vector2 children{0, 0};
    for (int i = 0; i < element.childCount(); ++i) {
        VisualElement& child = element.ElementAt(i);
        if (!Shown(child)) continue;
        const Edges& m = child.resolvedStyle().margin;
        Vector2 size = Measure(child) + Vector2{m.left + m.right, m.top + m.bottom};
        // Along the axis sizes add up; across it the largest counts. Margins are part of each
        // child's size and don't collapse.
        if (row) {
            children.x += size.x;
            children.y = std::max(children.y, size.y);
        } else {
            children.y += size.y;
            children.x = std::max(children.x, size.x);
        }
    }
    Vector2 text = MeasureText(element.displayText(), element.resolvedStyle().fontSize);
    // Text and children of one element (a button with an icon) sit side by side along the axis.
    return row ? Vector2{text.x + children.x, std::max(text.y, children.y)}
               : Vector2{std::max(text.x, children.x), text.y + children.y};
}

Vector2 LayoutPass::Measure(VisualElement& element) {
    const ResolvedStyle& style = element.resolvedStyle();
    if (style.display == DisplayStyle::None) return {0, 0};
    Vector2 size{0, 0};
    // With both sizes fixed the subtree needn't be measured. A fixed size replaces the sum
    // including padding and border: width 100 with padding 10 stays 100.
    if (!style.width || !style.height) {
        const float border = 2 * style.borderWidth;
        size = element.MeasureContent(*this) +
               Vector2{style.padding.left + style.padding.right + border,
                       style.padding.top + style.padding.bottom + border};
    }
    if (style.width) size.x = *style.width;
    if (style.height) size.y = *style.height;
    return size;
}

void LayoutPass::Arrange(VisualElement& element, const Rect& borderBox) {
    element._layout = borderBox;
    const ResolvedStyle& style = element.resolvedStyle();
    // The box is stored first, even for a hidden element, but its descendants keep their previous
    // layout.
    if (style.display == DisplayStyle::None) return;
    element.ArrangeChildren(*this, ContentRect(element));
}

void LayoutPass::ArrangeFlex(VisualElement& element, const Rect& content) {
    const bool row = IsRow(element);
    const float mainSpace = row ? content.width : content.height;
    const float crossSpace = row ? content.height : content.width;

    float used = 0, grow = 0;
    for (int i = 0; i < element.childCount(); ++i) {
        VisualElement& child = element.ElementAt(i);
        if (!Shown(child)) continue;
        const Edges& m = child.resolvedStyle().margin;
        Vector2 size = Measure(child);
        used += row ? size.x + m.left + m.right : size.y + m.top + m.bottom;
        grow += child.resolvedStyle().flexGrow;
    }
    // Children that need more than the space get no growth and aren't shrunk; they run past the
    // content.
    const float free = std::max(0.0f, mainSpace - used);

    float cursor = row ? content.x : content.y;
    for (int i = 0; i < element.childCount(); ++i) {
        VisualElement& child = element.ElementAt(i);
        const ResolvedStyle& style = child.resolvedStyle();
        if (!Shown(child)) {
            // A hidden child gets an empty box at the current place and doesn't move the cursor.
            Arrange(child, row ? Rect{cursor, content.y, 0, 0} : Rect{content.x, cursor, 0, 0});
            continue;
        }
        const Edges& m = style.margin;
        Vector2 size = Measure(child);
        // Growth is shared by weight on top of the measured size. In 300 of space, children of 50
        // and 100 with flexGrow 1 and 2 leave 150 free and become 100 and 200. The test on grow
        // avoids dividing by zero.
        float main = (row ? size.x : size.y) + (grow > 0 ? free * style.flexGrow / grow : 0);
        const std::optional<float>& crossSize = row ? style.height : style.width;
        float crossMargins = row ? m.top + m.bottom : m.left + m.right;
        // Without a fixed size the child stretches across the content, less its margins.
        float cross = crossSize ? *crossSize : std::max(0.0f, crossSpace - crossMargins);
        if (row) {
            Arrange(child, {cursor + m.left, content.y + m.top, main, cross});
            cursor += m.left + main + m.right;
        } else {
            Arrange(child, {content.x + m.left, cursor + m.top, cross, main});
            cursor += m.top + main + m.bottom;
        }
    }
}

} // namespace engine
