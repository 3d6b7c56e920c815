#pragma once
// Drives any value through three functions: a getter read once at activation (the start value),
// a lerper from start to end by progress, and a setter that writes the result.
#include "korvane/Tweening/InlineFunction.h"
#include "korvane/Tweening/TweenModule.h"

#include <utility>

namespace korvane::Tweening {

// Aligned to a cache line: a step reads the vtable pointer, the two values, the lerp function
// and the setter, which then sit in one line (for values of up to 8 bytes).
template <class T> class alignas(64) ValueModule final : public TweenModule<ValueModule<T>> {
public:
    // Plain callables: nothing removes them by identity, so they need no engine::Delegate. Their
    // captures (up to 48 bytes) live in the module, so building one takes no heap block.
    using ValueGetter = InlineFunction<T()>;
    using ValueSetter = InlineFunction<void(T)>;
    using ValueLerper = InlineFunction<T(T from, T to, float t)>;
    using LerpFunction = T (*)(T from, T to, float t);

    static PooledModule<ValueModule> Get(ValueGetter getter, ValueSetter setter, ValueLerper lerper,
                                         T toValue) {
        PooledModule<ValueModule> module =
            Define(std::move(getter), std::move(setter), std::move(toValue));
        module->_lerper = std::move(lerper);
        return module;
    }
    // The same with a plain lerp function, which a step then calls directly.
    static PooledModule<ValueModule> Get(ValueGetter getter, ValueSetter setter,
                                         LerpFunction lerper, T toValue) {
        PooledModule<ValueModule> module =
            Define(std::move(getter), std::move(setter), std::move(toValue));
        module->_lerp = lerper;
        return module;
    }

    bool RelativeValues() const override { return false; }
    void OnUpdate(float tweenProgress) override {
        _setter(_lerp ? _lerp(_fromValue, _toValue, tweenProgress)
                      : _lerper(_fromValue, _toValue, tweenProgress));
    }
    void CopyValuesTo(ValueModule& to) const override {
        to._lerp = _lerp;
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
    static PooledModule<ValueModule> Define(ValueGetter&& getter, ValueSetter&& setter,
                                            T&& toValue) {
        PooledModule<ValueModule> module = ValueModule::GetInstance();
        module->_getter = std::move(getter);
        module->_setter = std::move(setter);
        module->_value = std::move(toValue);
        return module;
    }

    // What OnUpdate reads comes first, then what building writes. The lerper is either _lerp
    // (a plain function) or _lerper, never both.
    T _fromValue{};
    T _toValue{};
    LerpFunction _lerp = nullptr;
    ValueSetter _setter;
    ValueGetter _getter;
    T _value{};
    ValueLerper _lerper;
};

} // namespace korvane::Tweening
