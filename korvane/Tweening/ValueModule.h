#pragma once
// Drives any value through three functions: a getter read once at activation (the start value),
// a lerper from start to end by progress, and a setter that writes the result.
#include "engine/core/Delegate.h"
#include "korvane/Tweening/TweenModule.h"

namespace korvane::Tweening {

template <class T> class ValueModule final : public TweenModule<ValueModule<T>> {
public:
    using ValueGetter = engine::Delegate<T()>;
    using ValueSetter = engine::Delegate<void(T)>;
    using ValueLerper = engine::Delegate<T(T from, T to, float t)>;

    static PooledModule<ValueModule> Get(ValueGetter getter, ValueSetter setter, ValueLerper lerper,
                                         T toValue) {
        PooledModule<ValueModule> module = ValueModule::GetInstance();
        module->_getter = std::move(getter);
        module->_setter = std::move(setter);
        module->_lerper = std::move(lerper);
        module->_value = std::move(toValue);
        return module;
    }

    bool RelativeValues() const override { return false; }
    void OnUpdate(float tweenProgress) override { _setter(_lerper(_fromValue, _toValue, tweenProgress)); }
    void CopyValuesTo(ValueModule& to) const override {
        to._getter = _getter;
        to._setter = _setter;
        to._lerper = _lerper;
        to._value = _value;
    }

protected:
    void Activate() override {
        _fromValue = _getter();
        _toValue = _value;
    }

private:
    // What OnUpdate reads comes first, so that a step touches two cache lines of the module.
    T _fromValue{};
    T _toValue{};
    ValueSetter _setter;
    ValueLerper _lerper;
    ValueGetter _getter;
    T _value{};
};

} // namespace korvane::Tweening
