#pragma once
// Turns a panel's resolved element tree into 2D drawing: backgrounds, borders, texts with their
// font size and colour, the marks of toggles, foldouts and drop-downs, and open drop-down menus
// above the tree. Elements that aren't displayed are skipped with their subtree; a list view clips
// its rows. Disabled elements are drawn at half opacity; texts may carry colour markup (RichText).
// Keeps its scratch space between frames.
#include "engine/math/Rect.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Font.h"
#include "engine/ui/RichText.h"

#include <vector>

namespace engine {

class DropdownField;
class Panel;
class VisualElement;

class ElementDrawer {
public:
    // Where a panel sits on the screen: its pixels scaled uniformly so the whole panel fits,
    // centred. An input layer maps the pointer back with ScreenToPanel.
    struct Placement {
        float scale = 1;
        Vector2 offset{0, 0};
        Rect PanelToScreen(const Rect& rect) const {
            return {offset.x + rect.x * scale, offset.y + rect.y * scale, rect.width * scale,
                    rect.height * scale};
        }
        Vector2 ScreenToPanel(Vector2 point) const { return (point - offset) / scale; }
    };
    static Placement Fit(Vector2 panelSize, Vector2 screenSize);

    // Where choice index of an open drop-down's menu lies, in panel pixels: rows below the field.
    static Rect MenuRow(const DropdownField& field, int index);

    // Lays the panel out if it changed, then draws it.
    void Draw(Panel& panel, DrawList2D& list, const Placement& placement);

private:
    void DrawElement(VisualElement& element, float opacity);
    void DrawMenu(const DropdownField& field);
    // Four edges inside box, width panel pixels wide.
    void Outline(const Rect& box, float width, Color colour);
    void Text(const Rect& box, std::string_view text, float fontSize, Color colour,
              TextAnchor anchor);

    DrawList2D* _list = nullptr;
    Placement _placement;
    std::vector<const DropdownField*> _menus;
    RichText _rich;
    std::vector<Font::PlacedLine> _lines;
};

} // namespace engine
