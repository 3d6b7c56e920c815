// Load-time checks of paged grids in scene files: a group without its page template or content
// rectangle, a page template without a grid, a scroller without its group or view, and progress
// points without their template, row or sprites would fail (or show nothing) at their first use;
// found while the boot checks the scene, they stop the game naming the object, the component and
// the field.
#include "engine/assets/ComponentChecks.h"
#include "engine/core/Exception.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "korvane/Components/Page.h"
#include "korvane/Components/PageGroup.h"
#include "korvane/Components/PageGroupScroller.h"
#include "korvane/Components/PageProgressPoints.h"

#include <optional>
#include <string>

namespace korvane::Components {

namespace {

using Problem = engine::FieldProblem;

std::optional<Problem> ProblemOf(const Page& page) {
    if (!page._grid) return Problem{"_grid", "a page needs the grid layout group it fills"};
    return std::nullopt;
}

std::optional<Problem> ProblemOf(const PageGroup& group) {
    if (!group._pageSource)
        return Problem{"_pageSource", "a page group needs the page template it clones"};
    if (!group._pageSource->_grid)
        return Problem{"_pageSource", "the page template '" + group._pageSource->name() +
                                          "' has no _grid to fill"};
    if (!group._content)
        return Problem{"_content", "a page group needs the rectangle that holds its pages"};
    return std::nullopt;
}

std::optional<Problem> ProblemOf(const PageGroupScroller& scroller) {
    if (!scroller._pageGroup)
        return Problem{"_pageGroup", "a page scroller needs the page group it scrolls"};
    if (!scroller._viewRect)
        return Problem{"_viewRect", "a page scroller needs the view rectangle its pages fill"};
    return std::nullopt;
}

std::optional<Problem> ProblemOf(const PageProgressPoints& points) {
    if (!points._pointSource)
        return Problem{"_pointSource", "progress points need the image template they clone"};
    if (!points._parent)
        return Problem{"_parent", "progress points need the transform that holds them"};
    if (!points._positive)
        return Problem{"_positive", "progress points need the sprite of the current page"};
    if (!points._negative)
        return Problem{"_negative", "progress points need the sprite of the other pages"};
    return std::nullopt;
}

[[maybe_unused]] const bool pageChecked =
    engine::AddComponentCheck<Page>([](const Page& checked) { return ProblemOf(checked); });
[[maybe_unused]] const bool pageGroupChecked = engine::AddComponentCheck<PageGroup>(
    [](const PageGroup& checked) { return ProblemOf(checked); });
[[maybe_unused]] const bool pageGroupScrollerChecked = engine::AddComponentCheck<PageGroupScroller>(
    [](const PageGroupScroller& checked) { return ProblemOf(checked); });
[[maybe_unused]] const bool pageProgressPointsChecked =
    engine::AddComponentCheck<PageProgressPoints>(
        [](const PageProgressPoints& checked) { return ProblemOf(checked); });

} // namespace

} // namespace korvane::Components
