#pragma once
// A paged grid on the 540 × 960 test canvas (one canvas unit is half a pixel): a 100 × 100 view in
// the middle of the screen with the scroller and a content rectangle, a page group filling pages
// cloned from a page template whose grid fits `cell` cells, and optional progress points.
#include "engine/render/Sprite.h"
#include "engine/scene/Transform.h"
#include "engine/ui/canvas/GridLayoutGroup.h"
#include "engine/ui/canvas/Image.h"
#include "korvane/Components/Page.h"
#include "korvane/Components/PageGroup.h"
#include "korvane/Components/PageGroupScroller.h"
#include "korvane/Components/PageProgressPoints.h"
#include "tests/engine/ui/canvas/CanvasFixture.h"

#include <string>
#include <vector>

namespace korvane::test {

class PagedGridTest : public engine::test::CanvasTest {
protected:
    static constexpr engine::Vector2 kViewCentre{270, 480}; // in screen pixels
    static constexpr float kPixelsPerUnit = 0.5f;

    engine::Sprite positive, negative;
    Components::Page* pageTemplate = nullptr;
    engine::ui::Image* pointTemplate = nullptr;
    engine::ui::RectTransform* view = nullptr;
    engine::ui::RectTransform* content = nullptr;
    Components::PageGroup* group = nullptr;
    Components::PageGroupScroller* scroller = nullptr;
    Components::PageProgressPoints* points = nullptr;

    // An inactive page template of 100 × 100 whose grid has cells of `cell`.
    Components::Page& MakePageTemplate(engine::Vector2 cell) {
        engine::GameObject& object = Element("PageTemplate", {0.5f, 0.5f}, {0, 0}, {100, 100});
        object.SetActive(false);
        auto& grid = object.AddComponent<engine::ui::GridLayoutGroup>();
        grid.SetCellSize(cell);
        auto& page = object.AddComponent<Components::Page>();
        page._grid = &grid;
        return page;
    }

    // The view, its content and the group and scroller on the view (progress points too when
    // asked), made inactive, wired, then activated as a loaded scene would be; then one frame.
    void Build(engine::Vector2 cell, float offset = 0, bool withPoints = false) {
        pageTemplate = &MakePageTemplate(cell);
        engine::GameObject& viewObject = Element("View", {0.5f, 0.5f}, {0, 0}, {100, 100});
        viewObject.SetActive(false);
        view = &engine::ui::RectTransform::Of(viewObject);
        viewObject.AddComponent<engine::ui::Image>(); // takes the pointer
        content = &engine::ui::RectTransform::Of(
            Element("Content", viewObject.transform(), {0, 0.5f}, {0, 0}, {100, 100}));
        group = &viewObject.AddComponent<Components::PageGroup>();
        group->_pageSource = pageTemplate;
        group->_content = content;
        group->SetOffset(offset);
        if (withPoints) points = &MakePoints(viewObject.transform());
        scroller = &viewObject.AddComponent<Components::PageGroupScroller>();
        scroller->_pageGroup = group;
        scroller->_viewRect = view;
        scroller->_progress = points;
        viewObject.SetActive(true);
        world.Step(); // the canvas takes the screen's size: one unit is half a pixel from here on
    }

    Components::PageProgressPoints& MakePoints(engine::Transform& parent) {
        engine::GameObject& pointObject = Element("PointTemplate", {0.5f, 0.5f}, {0, 0}, {10, 10});
        pointObject.SetActive(false);
        pointTemplate = &pointObject.AddComponent<engine::ui::Image>();
        engine::GameObject& row = Element("Points", parent, {0.5f, 0}, {0, 0}, {100, 10});
        auto& made = row.AddComponent<Components::PageProgressPoints>();
        made._positive = &positive;
        made._negative = &negative;
        made._parent = &row.transform();
        made._pointSource = pointTemplate;
        return made;
    }

    // n items (interface rectangles) in a holder outside the grid.
    std::vector<engine::ui::RectTransform*> Items(int n) {
        engine::GameObject& holder = Element("Items", {0, 0}, {0, 0}, {10, 10});
        std::vector<engine::ui::RectTransform*> items;
        for (int i = 0; i < n; ++i)
            items.push_back(&engine::ui::RectTransform::Of(
                Element("Item" + std::to_string(i), holder.transform(), {0, 0}, {0, 0}, {5, 5})));
        return items;
    }

    // The sprites of the shown points as a string: '+' for _positive, '-' for _negative.
    std::string PointMarks() const {
        std::string marks;
        for (const engine::ui::Image* point : points->Points())
            marks += point->sprite() == &positive ? '+' : point->sprite() == &negative ? '-' : '?';
        return marks;
    }
};

} // namespace korvane::test
