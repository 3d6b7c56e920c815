#pragma once
// One page of a paged grid: it takes as many items of a list as its grid fits (the grid's
// flexible columns × rows, at least 1 × 1) and lays them out in its grid. Pages are handed out and
// given back by their PageGroup's pool.
//   { "type": "Page", "_grid": "#page/Grid" }
#include "engine/core/Exception.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/canvas/GridLayoutGroup.h"
#include "engine/ui/canvas/RectTransform.h"
#include "korvane/Pooling/PoolElementBehaviour.h"

#include <algorithm>
#include <concepts>
#include <span>
#include <string>

namespace korvane::Components {

class Page final : public Pooling::PoolElementBehaviour {
public:
    engine::Ref<engine::ui::GridLayoutGroup> _grid;

    engine::ui::RectTransform& rectTransform() const;
    // How many items fit: columns × rows of the grid's rectangle.
    int Capacity() const;

    // Takes the items from index on, up to the capacity, into the grid in list order (each at
    // local position zero and local scale one), and advances index past them. A null item is an
    // ArgumentNullException naming its place in the list.
    template <std::derived_from<engine::Component> T>
    void SetContent(std::span<T* const> content, int& index) {
        const int end = std::min(int(content.size()), index + Capacity());
        for (; index < end; ++index) {
            if (!content[std::size_t(index)])
                throw engine::ArgumentNullException(
                    "Item " + std::to_string(index) + " of the page content is null.", "content");
            Place(*content[std::size_t(index)]);
        }
    }

    void Reflect(engine::Reflector& r) override;

protected:
    void Awake() override;

private:
    void Place(engine::Component& item);
};

} // namespace korvane::Components
