/*
 * Measures how many items a page's grid fits and moves items into it. SetContent calls Capacity
 * once to find its end index, then Place for each item in list order.
 */
#include "korvane/Components/Page.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "korvane/KorvaneRegistration.h"
#include "korvane/UIExtensions/LayoutGroupExtensions.h"

namespace korvane::Components {

engine::ui::RectTransform& Page::rectTransform() const {
    return engine::ui::RectTransform::Of(gameObject());
}

// A grid of 3 × 2 gives 6, so of 8 items the first page takes 0 to 5 and the next starts at 6.
// PageGroup::SetContent relies on at least 1, since a page taking nothing would keep its loop from
// ending.
int Page::Capacity() const {
    const engine::Vector2Int cells = UIExtensions::LayoutGroupExt::GetFlexibleDimensions(*_grid);
    return cells.x * cells.y;
}

// Moves the item itself, not a copy, and resets what it kept from its former parent.
void Page::Place(engine::Component& item) {
    engine::Transform& itemTransform = item.transform();
    itemTransform.SetParent(&_grid->transform(), false);
    itemTransform.SetLocalPosition({0, 0, 0});
    itemTransform.SetLocalScale({1, 1, 1});
    // An item that was in this grid already keeps its place otherwise; the list sets the order.
    itemTransform.SetAsLastSibling();
}

void Page::Awake() { engine::ui::RectTransform::Of(gameObject()); }

void Page::Reflect(engine::Reflector& r) { r.Field("_grid", _grid); }

} // namespace korvane::Components

KORVANE_REGISTER_TYPE(korvane::Components::Page, korvane::Pooling::PoolElementBehaviour,
                      Components);
