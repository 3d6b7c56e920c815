/*
 * Turns a page index and a page count into a row of pooled images. SetPagesState returns all
 * points to the pool, takes as many as there are pages and then marks one, while Points reads the
 * row back from the pool's active elements.
 */
#include "korvane/Components/PageProgressPoints.h"

#include "engine/reflect/Reflector.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/RectTransform.h"
#include "korvane/KorvaneRegistration.h"

namespace korvane::Components {

// Called for its effect alone: the object gets a rectangle if it has none.
void PageProgressPoints::Awake() { engine::ui::RectTransform::Of(gameObject()); }

void PageProgressPoints::OnDestroy() {
    if (_pool) _pool->Clear();
}

Pooling::ComponentRecordPool<engine::ui::Image>& PageProgressPoints::Pool() {
    // The pool is made on first use, so OnDestroy and Points have to allow for there being none.
    if (!_pool)
        _pool = std::make_unique<Pooling::ComponentRecordPool<engine::ui::Image>>(*_pointSource,
                                                                                  _parent.Get());
    return *_pool;
}

void PageProgressPoints::SetPagesState(std::int32_t pointIndex, std::int32_t totalCount) {
    // Both values start at 0, which matches the empty row before the first call. Sprites replaced
    // later show only after the index or the count changes.
    if (pointIndex == _currrentPointIndex && totalCount == _totalCount) return;
    _currrentPointIndex = pointIndex;
    _totalCount = totalCount;
    Pooling::ComponentRecordPool<engine::ui::Image>& pool = Pool();
    pool.ReleaseAll();
    for (std::int32_t i = 0; i < totalCount; ++i) {
        engine::ui::Image& point = pool.Get();
        point.SetSprite(_negative.Get());
        // A reused point keeps the place it was parked at; the row shows points in sibling order.
        point.transform().SetAsLastSibling();
    }
    // The range test comes before the cast, which would turn a negative index into a huge one. For
    // index 1 of 3, the second point gets _positive.
    if (pointIndex >= 0 && pointIndex < totalCount)
        Points()[std::size_t(pointIndex)]->SetSprite(_positive.Get());
}

std::vector<engine::ui::Image*> PageProgressPoints::Points() const {
    std::vector<engine::ui::Image*> points;
    if (!_pool) return points;
    for (const auto& point : _pool->ActiveElements()) points.push_back(&*point);
    return points;
}

void PageProgressPoints::Reflect(engine::Reflector& r) {
    r.Field("_positive", _positive);
    r.Field("_negative", _negative);
    r.Field("_parent", _parent);
    r.Field("_pointSource", _pointSource);
}

} // namespace korvane::Components

KORVANE_REGISTER_TYPE(korvane::Components::PageProgressPoints, engine::Component, Components);
