/*
 * Works out final styles by walking the element tree from parent to child. _sheets acts as a stack
 * of the sheets in force for the current element, outermost first, while _matches is refilled for
 * each element. Matching declarations are merged from weakest to strongest, then the inline style
 * goes on top. A parent's result must be ready before its children, since they inherit from it.
 */
#include "engine/ui/StyleResolver.h"

#include "engine/ui/StyleSheet.h"
#include "engine/ui/VisualElement.h"

#include <algorithm>

namespace engine {

void StyleResolver::PushSheetsFromTop(const VisualElement* element) {
    if (!element) return;
    PushSheetsFromTop(element->parent());
    for (const auto& sheet : element->styleSheets()) _sheets.push_back(sheet.get());
}

void StyleResolver::ResolveSubtree(VisualElement& element) {
    _sheets.clear();
    PushSheetsFromTop(element.parent());
    // The parent's resolvedStyle is read as it stands, so ancestors must be resolved already.
    Resolve(element, element.parent() ? &element.parent()->resolvedStyle() : nullptr);
}

void StyleResolver::Resolve(VisualElement& element, const ResolvedStyle* parent) {
    std::size_t sheetMark = _sheets.size();
    for (const auto& sheet : element.styleSheets()) _sheets.push_back(sheet.get());

    _matches.clear();
    int order = 0;
    for (const StyleSheet* sheet : _sheets)
        for (const StyleRule& rule : sheet->rules()) {
            int best = -1;
            for (const StyleSelector& selector : rule.selectors)
                if (selector.specificity > best && selector.Matches(element))
                    best = selector.specificity;
            // A rule counts once, with its most specific matching selector; -1 means none matched.
            if (best >= 0) _matches.push_back({best, order, &rule.declarations});
            ++order;
        }
    // std::sort isn't stable, so order settles ties. Specificities 1000, 1, 2 merge as 1, 2, 1000,
    // and the last value set wins.
    std::sort(_matches.begin(), _matches.end(), [](const Match& a, const Match& b) {
        return a.specificity != b.specificity ? a.specificity < b.specificity : a.order < b.order;
    });
    Style style;
    for (const Match& match : _matches) style.MergeFrom(*match.style);
    style.MergeFrom(element.style());

    ResolvedStyle& resolved = element._resolved;
    // Starting from the defaults keeps values of an earlier pass from outliving the rule that set
    // them.
    resolved = ResolvedStyle{};
    if (parent) {
        resolved.color = parent->color;
        resolved.fontSize = parent->fontSize;
    }
    if (style.display) resolved.display = *style.display;
    if (style.flexDirection) resolved.flexDirection = *style.flexDirection;
    if (style.flexGrow) resolved.flexGrow = *style.flexGrow;
    resolved.width = style.width;
    resolved.height = style.height;
    if (style.color) resolved.color = *style.color;
    if (style.backgroundColor) resolved.backgroundColor = *style.backgroundColor;
    if (style.fontSize) resolved.fontSize = *style.fontSize;
    resolved.padding = {style.paddingLeft.value_or(0), style.paddingTop.value_or(0),
                        style.paddingRight.value_or(0), style.paddingBottom.value_or(0)};
    resolved.margin = {style.marginLeft.value_or(0), style.marginTop.value_or(0),
                       style.marginRight.value_or(0), style.marginBottom.value_or(0)};
    if (style.borderWidth) resolved.borderWidth = *style.borderWidth;
    if (style.borderColor) resolved.borderColor = *style.borderColor;

    for (int i = 0; i < element.childCount(); ++i) Resolve(element.ElementAt(i), &resolved);
    // Drops this element's own sheets so its siblings don't see them.
    _sheets.resize(sheetMark);
}

} // namespace engine
