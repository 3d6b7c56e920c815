#pragma once
// The notification contract that every kind of property shares (assets, references, value
// providers, local properties). Notifications are engine events reached through accessors, so
// that references and providers can forward subscriptions to the asset they point at.
#include "engine/core/Event.h"
#include "korvane/MVVM/Forward.h"

#include <any>

namespace korvane::MVVM {

template <class T> class IReadOnlyProperty {
public:
    using ValueChangedCallback = engine::Delegate<void(const T& oldValue, const T& newValue)>;

    virtual ~IReadOnlyProperty() = default;
    virtual const T& GetValue() const = 0;
    // Raised (old, new) after a write that changed the value.
    virtual engine::Event<void(const T&, const T&)>& ValueChanged() = 0;
};

template <> class IDataModelProperty<void> {
public:
    using VoidValueChangedCallback = engine::Delegate<void()>;

    virtual ~IDataModelProperty() = default;
    virtual std::any ObjectValue() const = 0;
    virtual void SetObjectValue(const std::any& value) = 0;
    // Raised before ValueChanged on every change, and by InvokeUpdate.
    virtual engine::Event<void()>& VoidValueChanged() = 0;
    // Raises the notifications with the current value as old and new, changed or not.
    virtual void InvokeUpdate() = 0;
};

template <class T> class IDataModelProperty : public virtual IDataModelProperty<void>,
                                              public virtual IReadOnlyProperty<T> {
public:
    virtual const T& Value() const = 0;
    // Stores and notifies, unless the value equals the current one.
    virtual void SetValue(const T& value) = 0;
    virtual void SetValueWithoutNotify(const T& value) = 0;
};

} // namespace korvane::MVVM
