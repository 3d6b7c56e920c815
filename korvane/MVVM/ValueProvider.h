#pragma once
// A setting authored either as a constant or as a data-model property: a value record whose
// value comes from `_value` in Value mode and from the referenced property in Property mode.
// Copies share the referenced property but not the constant.
#include "korvane/MVVM/MemberState.h"
#include "korvane/MVVM/Property.h"

#include <cstdint>
#include <string>

namespace korvane::MVVM {

// What binding needs of a provider.
class IValueProvider {
public:
    virtual ~IValueProvider() = default;
    virtual bool InPropertyMode() const = 0;
    // The provider's property reference (consulted only in Property mode).
    virtual Property<>& PropertyReference() = 0;
};

template <class T> class ValueProvider : public virtual IDataModelProperty<T>,
                                         public IValueProvider {
public:
    enum class Mode : std::int32_t { Property = 0, Value = 1 };

    // Property mode, nothing referenced.
    ValueProvider() = default;
    // Value mode with that constant.
    ValueProvider(T value) : _mode(Mode::Value), _value(std::move(value)) {}
    explicit ValueProvider(const MVVM::Property<T>& property)
        : _mode(Mode::Property), _property(property) {}
    ValueProvider(const ValueProvider&) = default;
    ValueProvider& operator=(const ValueProvider&) = default;

    Mode GetMode() const { return _mode; }
    bool InPropertyMode() const override { return _mode == Mode::Property; }
    MVVM::Property<>& PropertyReference() override { return _property; }
    MVVM::Property<T>& TypedProperty() { return _property; }

    // A mode other than Property or Value throws NotSupportedException.
    const T& Value() const override {
        if (_mode == Mode::Property) return _property.Value();
        if (_mode == Mode::Value) return _value;
        ThrowMode();
    }
    // Value mode replaces the constant without notification; Property mode writes the property.
    void SetValue(const T& value) override {
        if (_mode == Mode::Property) return _property.SetValue(value);
        if (_mode == Mode::Value) {
            _value = value;
            return;
        }
        ThrowMode();
    }
    // Writes what Value() reads: the constant, or the property without its notifications.
    void SetValueWithoutNotify(const T& value) override {
        if (_mode == Mode::Property) return _property.SetValueWithoutNotify(value);
        if (_mode == Mode::Value) {
            _value = value;
            return;
        }
        ThrowMode();
    }
    const T& GetValue() const override { return Value(); }
    operator const T&() const { return Value(); }

    std::any ObjectValue() const override { return std::any(Value()); }
    void SetObjectValue(const std::any& value) override {
        SetValue(StateCast<T>(value, "a value provider"));
    }

    // Value mode has nothing to subscribe to: NotSupportedException.
    engine::Event<void(const T&, const T&)>& ValueChanged() override {
        return PropertyOnly().ValueChanged();
    }
    engine::Event<void()>& VoidValueChanged() override { return PropertyOnly().VoidValueChanged(); }
    void InvokeUpdate() override { PropertyOnly().InvokeUpdate(); }

    void Reflect(engine::Reflector& r) {
        r.Field("_mode", _mode);
        r.Field("_property", _property);
        r.Field("_value", _value);
    }

private:
    [[noreturn]] void ThrowMode() const {
        throw engine::NotSupportedException("ValueProvider mode " +
                                            std::to_string(static_cast<std::int32_t>(_mode)) +
                                            " is not supported");
    }
    MVVM::Property<T>& PropertyOnly() {
        if (_mode != Mode::Property)
            throw engine::NotSupportedException(
                "A value provider in Value mode has no property: check InPropertyMode first.");
        return _property;
    }

    Mode _mode = Mode::Property;
    MVVM::Property<T> _property;
    T _value{};
};

} // namespace korvane::MVVM
