/*
 * Walks a laid-out element tree and appends rectangles, texts and clips to a draw list. Draw
 * brings the layout up to date, then DrawElement recurses from the root, painting each element
 * before its children and handing the accumulated opacity down. Open drop-downs are only collected
 * on the way and painted after the whole tree. Geometry stays in panel pixels until it is handed
 * to the list, where the placement converts it to screen pixels. The list pointer is set only
 * while Draw runs, so the drawing helpers depend on it.
 */
#include "engine/ui/ElementDrawer.h"

#include "engine/ui/Button.h"
#include "engine/ui/DropdownField.h"
#include "engine/ui/Foldout.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

namespace {

// kOpen is also the mark of a drop-down, whether its menu is open or not.
constexpr std::string_view kOpen = "\u25BC", kClosed = "\u25B6", kCheck = "\u2713";

Color Faded(Color colour, float opacity) {
    return {colour.r, colour.g, colour.b, colour.a * opacity};
}

// A square as high as a line of the text, at the right end of the content.
Rect MarkBox(const Rect& content, float fontSize) {
    // Limiting the side to the content height keeps the mark inside a flat element. Content 200 x
    // 30 at the origin with font size 20 gives a 20 x 20 square at (180, 5).
    const float side = std::min(fontSize, content.height);
    return {content.xMax() - side, content.y + (content.height - side) * 0.5f, side, side};
}

// A foldout as parent isn't enough; the toggle must be the very one the foldout names as its
// header. A toggle without a parent gives false, since dynamic_cast passes null through.
bool IsFoldoutHeader(const Toggle& toggle) {
    const auto* foldout = dynamic_cast<const Foldout*>(toggle.parent());
    return foldout && &foldout->toggle() == &toggle;
}

} // namespace

ElementDrawer::Placement ElementDrawer::Fit(Vector2 panelSize, Vector2 screenSize) {
    Placement placement;
    if (panelSize.x <= 0 || panelSize.y <= 0) return placement;
    // The smaller ratio lets both sides fit, and the space left over is split evenly. A panel of
    // 800 x 600 on a 1920 x 1080 screen gets min(2.4, 1.8) = 1.8, is 1440 wide and starts at x =
    // 240.
    placement.scale = std::min(screenSize.x / panelSize.x, screenSize.y / panelSize.y);
    placement.offset = (screenSize - panelSize * placement.scale) * 0.5f;
    return placement;
}

void ElementDrawer::Draw(Panel& panel, DrawList2D& list, const Placement& placement) {
    panel.Layout();
    _list = &list;
    _placement = placement;
    _menus.clear();
    DrawElement(panel.visualTree(), 1);
    // Drawn after the tree, menus cover later siblings and lie outside the clip of a list view
    // that holds the field.
    for (const DropdownField* field : _menus) DrawMenu(*field);
    _list = nullptr;
}

void ElementDrawer::Text(const Rect& box, std::string_view text, float fontSize, Color colour,
                         TextAnchor anchor) {
    if (text.empty()) return;
    const Rect screenBox = _placement.PanelToScreen(box);
    const float size = fontSize * _placement.scale;
    // The base colour goes in opaque because Faded applies colour.a to each run below; otherwise a
    // run in the base colour would be faded twice.
    if (!_rich.Parse(text, {colour.r, colour.g, colour.b, 1})) {
        if (colour.a > 0) _list->AddText(screenBox, text, size, colour, anchor);
        return;
    }
    // Markup: the plain text is placed as a whole, then each colour run is drawn from where the
    // characters before it on its line end.
    const Font& font = Font::Default();
    const std::string_view plain = _rich.plain();
    font.LayOut(screenBox, plain, size, anchor, _lines);
    for (const Font::PlacedLine& line : _lines) {
        const std::size_t lineEnd = line.offset + line.length;
        for (const RichText::Run& run : _rich.runs()) {
            // The part of the run that falls on this line. For a line over 4..10 and a run over
            // 2..7 it is 4..7. A run on another line gives start >= end and must be skipped before
            // end - start is taken, which would wrap around.
            const std::size_t start = std::max(run.offset, line.offset),
                              end = std::min(run.offset + run.length, lineEnd);
            const Color ink = Faded(run.color, colour.a);
            if (start >= end || ink.a <= 0) continue;
            const float x = line.position.x +
                            font.LineWidth(plain.substr(line.offset, start - line.offset), size);
            const std::string_view piece = plain.substr(start, end - start);
            _list->AddText({x, line.position.y, font.LineWidth(piece, size), font.LineHeight(size)},
                           piece, size, ink, TextAnchor::UpperLeft);
        }
    }
}

void ElementDrawer::DrawElement(VisualElement& element, float opacity) {
    const ResolvedStyle& style = element.resolvedStyle();
    if (style.display == DisplayStyle::None) return;
    // Only the element's own flag is read, as the factor reaches descendants through the
    // recursion. A disabled child of a disabled parent is drawn at 0.25.
    if (!element.enabledSelf()) opacity *= 0.5f;
    if (style.backgroundColor.a > 0)
        _list->AddRect(_placement.PanelToScreen(element.layout()),
                       Faded(style.backgroundColor, opacity));

    if (style.borderWidth > 0 && style.borderColor.a > 0)
        Outline(element.layout(), style.borderWidth, Faded(style.borderColor, opacity));

    const Rect content = LayoutPass::ContentRect(element);
    const Color ink = Faded(style.color, opacity);
    const float size = style.fontSize;
    if (auto* toggle = dynamic_cast<Toggle*>(&element)) {
        const Rect mark = MarkBox(content, size);
        if (IsFoldoutHeader(*toggle)) {
            Text(mark, toggle->value() ? kOpen : kClosed, size, ink, TextAnchor::MiddleCenter);
        } else {
            // An outlined box, ticked when on.
            Outline(mark, std::max(1.0f, size / 12), ink);
            if (toggle->value()) Text(mark, kCheck, size, ink, TextAnchor::MiddleCenter);
        }
        Text(content, toggle->displayText(), size, ink, TextAnchor::MiddleLeft);
    } else if (auto* dropdown = dynamic_cast<DropdownField*>(&element)) {
        const Rect mark = MarkBox(content, size);
        Text(mark, kOpen, size, ink, TextAnchor::MiddleCenter);
        // The value ends 0.3 of the font size before the mark. With content 200 wide from x = 0
        // and size 20, the mark starts at 180 and the value gets 174; a very narrow field gets 0,
        // not a negative width.
        Text({content.x, content.y, std::max(0.0f, mark.x - content.x - size * 0.3f),
              content.height},
             dropdown->value(), size, ink, TextAnchor::MiddleRight);
        Text(content, dropdown->displayText(), size, ink, TextAnchor::MiddleLeft);
        if (dropdown->IsExpanded() && !dropdown->choices().empty()) _menus.push_back(dropdown);
    } else {
        const bool button = dynamic_cast<Button*>(&element) != nullptr;
        Text(content, element.displayText(), size, ink,
             button ? TextAnchor::MiddleCenter : TextAnchor::UpperLeft);
    }

    const bool clips = dynamic_cast<ListView*>(&element) != nullptr;
    // Pushed after the background and border, so these aren't cut, and popped once the children
    // are done, so siblings aren't clipped.
    if (clips) _list->PushClip(_placement.PanelToScreen(content));
    for (int i = 0; i < element.childCount(); ++i) DrawElement(element.ElementAt(i), opacity);
    if (clips) _list->PopClip();
}

Rect ElementDrawer::MenuRow(const DropdownField& field, int index) {
    const Rect& box = field.layout();
    // Font size 20 gives rows 32 high; below a field ending at y = 50, row 2 starts at 114.
    const float height = field.resolvedStyle().fontSize * 1.6f;
    return {box.x, box.yMax() + height * float(index), box.width, height};
}

void ElementDrawer::Outline(const Rect& box, float width, Color colour) {
    // At most half the shorter side, so opposite edges never overlap: a 10 x 4 box with width 3
    // uses 2.
    const float w = std::min(width, std::min(box.width, box.height) * 0.5f);
    // The side edges run between the top and bottom ones, so no corner is painted twice, which
    // would show in a translucent colour.
    const Rect edges[] = {{box.x, box.y, box.width, w},
                          {box.x, box.yMax() - w, box.width, w},
                          {box.x, box.y + w, w, box.height - 2 * w},
                          {box.xMax() - w, box.y + w, w, box.height - 2 * w}};
    for (const Rect& edge : edges) _list->AddRect(_placement.PanelToScreen(edge), colour);
}

// Below the field, one row per choice, the chosen one highlighted.
void ElementDrawer::DrawMenu(const DropdownField& field) {
    const ResolvedStyle& style = field.resolvedStyle();
    const Color face{0.12f, 0.12f, 0.12f, 0.95f}, chosen{0.25f, 0.35f, 0.55f, 1};
    const auto& choices = field.choices();
    const Rect first = MenuRow(field, 0);
    _list->AddRect(_placement.PanelToScreen(
                       {first.x, first.y, first.width, first.height * float(choices.size())}),
                   face);
    for (std::size_t i = 0; i < choices.size(); ++i) {
        const Rect at = MenuRow(field, int(i));
        // An index of -1, or one past the choices, matches no row and highlights nothing.
        if (int(i) == field.index()) _list->AddRect(_placement.PanelToScreen(at), chosen);
        const float inset = style.padding.left;
        Text({at.x + inset, at.y, std::max(0.0f, at.width - inset), at.height}, choices[i],
             style.fontSize, style.color, TextAnchor::MiddleLeft);
    }
}

} // namespace engine
