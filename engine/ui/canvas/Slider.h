#pragma once
// A value between minValue and maxValue shown by a fill rectangle (its anchors span the filled
// part of its parent) and a handle (anchored at the value), set from code or by pressing and
// dragging along it. Every change raises onValueChanged with the new value; setting the value it
// already has raises nothing.
//   { "type": "Slider", "fillRect": "#bar/Fill", "minValue": 0, "maxValue": 1, "value": 0.5 }
#include "engine/core/Ref.h"
#include "engine/reflect/EventList.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/Selectable.h"

namespace engine::ui {

class RectTransform;

class Slider final : public Selectable, public IDragHandler {
public:
    // Content stores these numbers (enumerations are written as numbers): never renumber.
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    RectTransform* fillRect() const { return _fillRect.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* handleRect() const { return _handleRect.Get(); }
    void SetHandleRect(RectTransform* rect);
    Direction direction() const { return _direction; }
    void SetDirection(Direction direction);
    float minValue() const { return _minValue; }
    // The value is clamped into the new range (raising onValueChanged if that moves it).
    void SetMinValue(float value);
    float maxValue() const { return _maxValue; }
    void SetMaxValue(float value);
    bool wholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);

    float value() const { return _value; }
    // Clamped into minValue..maxValue (rounded, halves to even, with wholeNumbers).
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // The value as 0..1 of the range (0 when the range is empty).
    float normalizedValue() const;
    void SetNormalizedValue(float value);

    EventList<float>& onValueChanged() { return _onValueChanged; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

    void Awake() override;
    void Reflect(Reflector& r) override;

private:
    void Set(float value, bool notify);
    // 0 for a horizontal slider, 1 for a vertical one; reversed when it grows right-to-left or
    // down.
    int axis() const;
    bool IsReversed() const;
    float Clamped(float value) const;
    void UpdateVisuals();
    void SetFromPointer(Vector2 screenPoint);

    Ref<RectTransform> _fillRect;
    Ref<RectTransform> _handleRect;
    Direction _direction = Direction::LeftToRight;
    float _minValue = 0;
    float _maxValue = 1;
    bool _wholeNumbers = false;
    float _value = 0;
    EventList<float> _onValueChanged;
};

} // namespace engine::ui
