/*
 * Keeps a number inside a range and mirrors it in the anchors of two rectangles. Code and pointer
 * input meet in Set, which clamps, stores, redraws and then notifies; a press or drag is first
 * turned into a share of the track by SetFromPointer. Anchors are derived from the value, never
 * read back.
 */
#include "engine/ui/canvas/Slider.h"

#include "engine/math/Mathf.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/canvas/RectTransform.h"

#include <algorithm>

ENGINE_REGISTER_TYPE(engine::ui::Slider, engine::ui::Selectable, "Slider", "engine.UI.Slider",
                     "engine");
ENGINE_REGISTER_METHOD(engine::ui::Slider, SetValue);

namespace engine::ui {

void Slider::SetFillRect(RectTransform* rect) {
    _fillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    _handleRect = rect;
    UpdateVisuals();
}

void Slider::SetDirection(Direction direction) {
    _direction = direction;
    UpdateVisuals();
}

void Slider::SetMinValue(float value) {
    _minValue = value;
    // Set returns early when the value still fits, yet its share of the range has changed, hence
    // the separate UpdateVisuals. With 0..1 and a value of 0.5, a new minimum of -1 keeps the
    // value but moves the share to 0.75.
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    _maxValue = value;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    Set(_value, true);
    UpdateVisuals();
}

float Slider::Clamped(float value) const {
    // A reversed range clamps into the same span rather than to an arbitrary end.
    float clamped =
        std::clamp(value, std::min(_minValue, _maxValue), std::max(_minValue, _maxValue));
    if (_wholeNumbers) clamped = Mathf::Round(clamped);
    return clamped;
}

void Slider::Set(float value, bool notify) {
    const float clamped = Clamped(value);
    // Compared after clamping, so asking for 1.5 on a 0..1 slider already at 1 raises nothing.
    if (clamped == _value) return;
    // Stored and redrawn before the event, so listeners already see the new state.
    _value = clamped;
    UpdateVisuals();
    if (notify) _onValueChanged.Invoke(_value);
}

float Slider::normalizedValue() const {
    if (_minValue == _maxValue) return 0;
    return Mathf::Clamp01(Mathf::InverseLerp(_minValue, _maxValue, _value));
}

void Slider::SetNormalizedValue(float value) {
    // Going through SetValue applies whole numbers too: 0.25 of 0..10 gives 2.5, which rounds to
    // 2, and the handle snaps to 0.2.
    SetValue(Mathf::LerpUnclamped(_minValue, _maxValue, Mathf::Clamp01(value)));
}

int Slider::axis() const {
    return _direction == Direction::BottomToTop || _direction == Direction::TopToBottom ? 1 : 0;
}

bool Slider::IsReversed() const {
    return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
}

void Slider::UpdateVisuals() {
    const int along = axis();
    const bool reversed = IsReversed();
    const float shown = normalizedValue();
    if (RectTransform* fill = _fillRect.Get()) {
        Vector2 low(0, 0), high(1, 1);
        // Reversed, the fill grows from the far end: a share of 0.3 spans 0.7..1 instead of
        // 0..0.3. Across the axis it keeps the full 0..1.
        if (reversed)
            low[along] = 1 - shown;
        else
            high[along] = shown;
        fill->SetAnchorMin(low);
        fill->SetAnchorMax(high);
    }
    if (RectTransform* handle = _handleRect.Get()) {
        Vector2 low(0, 0), high(1, 1);
        // Equal anchors pin the handle to one point along the axis, while across it they still
        // stretch.
        low[along] = high[along] = reversed ? 1 - shown : shown;
        handle->SetAnchorMin(low);
        handle->SetAnchorMax(high);
    }
}

void Slider::SetFromPointer(Vector2 screenPoint) {
    // The track is the fill's (or the handle's) parent, else the slider itself.
    RectTransform* track = nullptr;
    if (RectTransform* fill = _fillRect.Get()) track = fill->parentRect();
    if (!track)
        if (RectTransform* handle = _handleRect.Get()) track = handle->parentRect();
    if (!track) track = &RectTransform::Of(gameObject());
    const Rect area = track->worldRect();
    const int along = axis();
    const float length = along == 0 ? area.width : area.height;
    // A track without length would make the division below meaningless, so the value stays.
    if (length <= 0) return;
    // On a track starting at x 100 and 200 wide, a pointer at 150 gives 0.25, or 0.75 when
    // reversed. Points beyond the ends are clamped by SetNormalizedValue.
    float t = (along == 0 ? screenPoint.x - area.x : screenPoint.y - area.y) / length;
    if (IsReversed()) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (IsInteractable()) SetFromPointer(eventData.position);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (IsInteractable()) SetFromPointer(eventData.position);
}

void Slider::Awake() {
    Selectable::Awake();
    // Reflect exposes the fields directly, bypassing the setters, so the value is clamped here,
    // without raising onValueChanged.
    _value = Clamped(_value);
    UpdateVisuals();
}

void Slider::Reflect(Reflector& r) {
    Selectable::Reflect(r);
    r.Field("fillRect", _fillRect);
    r.Field("handleRect", _handleRect);
    r.Field("direction", _direction);
    r.Field("minValue", _minValue);
    r.Field("maxValue", _maxValue);
    r.Field("wholeNumbers", _wholeNumbers);
    r.Field("value", _value);
    r.Field("onValueChanged", _onValueChanged);
}

} // namespace engine::ui
