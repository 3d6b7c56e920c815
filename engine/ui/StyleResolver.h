#pragma once
// Computes every element's ResolvedStyle: the matching rules of the style sheets on the element
// and its ancestors (by specificity, then sheet and rule order), then the inline style, then
// colour and font size inherited from the parent where nothing set them.
#include "engine/ui/Style.h"

#include <vector>

namespace engine {

class StyleSheet;
class VisualElement;

class StyleResolver {
public:
    // Resolves element and everything below it.
    void ResolveSubtree(VisualElement& element);

private:
    void Resolve(VisualElement& element, const ResolvedStyle* parent);
    void PushSheetsFromTop(const VisualElement* element);

    struct Match {
        int specificity;
        int order;
        const Style* style;
    };
    // Scratch kept between passes so restyling doesn't allocate once warmed up.
    std::vector<const StyleSheet*> _sheets;
    std::vector<Match> _matches;
};

} // namespace engine
