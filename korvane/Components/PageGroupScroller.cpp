/*
 * Keeps a target position, _currentPos, and moves the page group's content to it once per frame.
 * While a drag runs, the drag handlers write the target and Update puts the content right on it.
 * Otherwise Update lets the wheel choose a page, snaps the target to a page origin and glides the
 * content there. Content x runs negative as pages advance, so page 2 with pages 100 apart sits at
 * -200.
 */
#include "korvane/Components/PageGroupScroller.h"

#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/RectTransformUtility.h"
#include "korvane/Components/PageGroup.h"
#include "korvane/Components/PageProgressPoints.h"
#include "korvane/KorvaneRegistration.h"

#include <algorithm>
#include <cmath>

namespace korvane::Components {

using engine::Vector2;
namespace RectTransformUtility = engine::ui::RectTransformUtility;

Vector2 PageGroupScroller::ClosestPoint(Vector2 from, Vector2 pointA, Vector2 pointB) {
    return CloserToA(from, pointA, pointB) ? pointA : pointB;
}

bool PageGroupScroller::CloserToA(Vector2 from, Vector2 pointA, Vector2 pointB) {
    return glm::distance(from, pointA) < glm::distance(from, pointB);
}

// With pages 100 apart and three of them, x = -130 is on page 1 with remainder 30, which is under
// half, so it settles at -100, index 1. At x = -170 the remainder 70 adds a step: -200, index 2. A
// remainder of exactly 50 also steps on.
PageGroupScroller::Snap PageGroupScroller::SnapToPage(float x, float pagesOffset, int pageCount) {
    // A view of no width has no page origins to tell apart: everything is the first page.
    if (!(pagesOffset > 0)) return {0, 0};
    const float s = pagesOffset;
    // A count of 0 is treated as one page, because std::clamp needs an upper bound no lower than
    // 0.
    const float lastPage = float(std::max(pageCount, 1) - 1);
    const float page = std::clamp(std::floor(-x / s), 0.0f, lastPage);
    const float remainder = std::fabs(std::fmod(x, s));
    const float step = remainder < s - remainder ? 0 : s;
    const float sign = x >= 0 ? 1.0f : -1.0f;
    const float snapped = sign * (step + s * page);
    const float index = std::min(std::fabs(std::floor(snapped / s)), lastPage);
    return {snapped, std::int32_t(index)};
}

void PageGroupScroller::OnEnable() {
    _pagesOffset = _viewRect->rect().width + _pageGroup->Offset();
    // Starting from the content's own place makes the first Update snap to the page nearest to it
    // instead of going to the first one.
    _currentPos = _pageGroup->ContentRect().anchoredPosition();
}

void PageGroupScroller::OnBeginDrag(engine::ui::PointerEventData& eventData) {
    _pointerStartLocalCursor = Vector2(0, 0);
    RectTransformUtility::TryScreenPointToLocalPointInRectangle(
        *_viewRect, eventData.position, eventData.pressEventCamera, _pointerStartLocalCursor);
    // Drags are measured from this fixed start, so OnDrag does not add up rounding from one event
    // to the next.
    _contentStartPosition = _pageGroup->ContentRect().anchoredPosition();
    _dragging = true;
}

void PageGroupScroller::OnDrag(engine::ui::PointerEventData& eventData) {
    if (!_dragging || !_pageGroup || _pageGroup->ActivePagesCount() < 2) return;
    Vector2 localCursor;
    if (!RectTransformUtility::TryScreenPointToLocalPointInRectangle(
            *_viewRect, eventData.position, eventData.pressEventCamera, localCursor))
        return;
    // Only x follows the pointer. With the content at -100 and a press at local x 40, a pointer
    // now at 10 gives -130.
    _currentPos = _contentStartPosition + Vector2(localCursor.x - _pointerStartLocalCursor.x, 0);
}

void PageGroupScroller::OnEndDrag(engine::ui::PointerEventData&) { _dragging = false; }

int PageGroupScroller::TakeWheelPages() {
    const Vector2 notches = engine::Input::mouseScrollDelta();
    if (notches == Vector2(0, 0)) return 0;
    const engine::ui::Canvas* canvas = _pageGroup->canvas.Get();
    const Vector2 pointer(engine::Input::mousePosition());
    if (!RectTransformUtility::RectangleContainsScreenPoint(
            *_viewRect, pointer, canvas ? canvas->eventCamera() : nullptr))
        return 0;
    // Wheel y is positive away from the user, so turning it down (or right) goes on.
    _wheelRemainder += notches.x - notches.y;
    const float pages = std::trunc(_wheelRemainder);
    _wheelRemainder -= pages;
    return int(pages);
}

void PageGroupScroller::Update() {
    if (!_pageGroup) return;
    engine::ui::RectTransform& content = _pageGroup->ContentRect();
    const int pageCount = _pageGroup->ActivePagesCount();
    if (_dragging) {
        content.SetAnchoredPosition(_currentPos);
    } else {
        // Kept in step with the view, which the canvas may have resized since it was enabled.
        _pagesOffset = _viewRect->rect().width + _pageGroup->Offset();
        // The wheel is read before the page count is tested, so notches turned over a single page
        // are used up and not saved for later.
        if (const int pages = TakeWheelPages(); pages != 0 && pageCount >= 2) {
            // Counting from the page being headed for, not from where the content is, lets quick
            // notches add up during a glide.
            const int target = std::clamp(_pageIndex + pages, 0, pageCount - 1);
            _currentPos.x = -float(target) * _pagesOffset;
        }
        const Snap snap = SnapToPage(_currentPos.x, _pagesOffset, pageCount);
        _currentPos.x = snap.x;
        _pageIndex = snap.pageIndex;
        const Vector2 position = content.anchoredPosition();
        const float t = std::clamp(_pageChangeSpeed * engine::Time::deltaTime(), 0.0f, 1.0f);
        // At speed 10 a frame of 0.05 s covers half of what is left: from 0 towards -100 the
        // content goes to -50, then -75. The upper clamp keeps a long frame from overshooting the
        // page.
        content.SetAnchoredPosition(position + (_currentPos - position) * t);
    }
    // During a drag _pageIndex is not updated, so the points keep the earlier page until release.
    if (_progress) _progress->SetPagesState(_pageIndex, pageCount);
}

void PageGroupScroller::Reflect(engine::Reflector& r) {
    r.Field("_pageGroup", _pageGroup);
    r.Field("_viewRect", _viewRect);
    r.Field("_pageChangeSpeed", _pageChangeSpeed);
    r.Field("_progress", _progress);
}

} // namespace korvane::Components

KORVANE_REGISTER_TYPE(korvane::Components::PageGroupScroller, engine::Component, Components);
