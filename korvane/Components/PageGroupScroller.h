#pragma once
// Scrolls a page group sideways: a horizontal drag over the view carries the content with the
// pointer, and on release the content glides to the nearest page, a fraction
// clamp(_pageChangeSpeed × frame time, 0, 1) of the way each frame. A wheel notch over the view
// moves one page the same way (down or right: the next page; up or left: the previous one).
// The progress points, when set, show the page the content is heading for.
//   { "type": "PageGroupScroller", "_pageGroup": "#shop", "_viewRect": "#shop/View",
//     "_pageChangeSpeed": 10, "_progress": "#shop/Points" }
// The scroller must sit on the object that takes the pointer (a graphic such as a transparent
// image over the view) or on one of its ancestors.
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "engine/ui/canvas/EventHandlers.h"
#include "engine/ui/canvas/RectTransform.h"

#include <cstdint>

namespace korvane::Components {

class PageGroup;
class PageProgressPoints;

class PageGroupScroller final : public engine::Component,
                                public engine::ui::IBeginDragHandler,
                                public engine::ui::IDragHandler,
                                public engine::ui::IEndDragHandler {
public:
    // Where a content left at x settles, with pages pagesOffset apart and pageCount of them.
    struct Snap {
        float x = 0;
        std::int32_t pageIndex = 0;
    };

    engine::Ref<PageGroup> _pageGroup;
    engine::Ref<engine::ui::RectTransform> _viewRect;
    float _pageChangeSpeed = 10;
    engine::Ref<PageProgressPoints> _progress;

    // The one of the two points nearer to from; B on a tie.
    static engine::Vector2 ClosestPoint(engine::Vector2 from, engine::Vector2 pointA,
                                        engine::Vector2 pointB);
    // Whether A is strictly nearer to from than B.
    static bool CloserToA(engine::Vector2 from, engine::Vector2 pointA, engine::Vector2 pointB);

    // The page origin the content heads for from x. Pages sit at 0, -s, -2s, ... and a remainder
    // of at least half a page rounds on to the next origin. A position past either end can give
    // an origin beyond the last page (or at +s) for one frame; snapping that origin again brings
    // it onto the end page.
    static Snap SnapToPage(float x, float pagesOffset, int pageCount);

    std::int32_t PageIndex() const { return _pageIndex; }
    bool IsDragging() const { return _dragging; }
    // The position the content is heading for.
    engine::Vector2 TargetPosition() const { return _currentPos; }

    void OnBeginDrag(engine::ui::PointerEventData& eventData) override;
    void OnDrag(engine::ui::PointerEventData& eventData) override;
    void OnEndDrag(engine::ui::PointerEventData& eventData) override;

    void Reflect(engine::Reflector& r) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    // Whole wheel notches over the view this frame, as pages to move (positive: next page).
    int TakeWheelPages();

    engine::Vector2 _pointerStartLocalCursor{0, 0};
    bool _dragging = false;
    engine::Vector2 _contentStartPosition{0, 0};
    float _pagesOffset = 0;
    engine::Vector2 _currentPos{0, 0};
    std::int32_t _pageIndex = 0;
    // The part of a notch a smooth wheel has turned that has not moved a page yet.
    float _wheelRemainder = 0;
};

} // namespace korvane::Components
