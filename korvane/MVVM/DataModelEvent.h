#pragma once
// Event members of a data model: signals such as the start of a level or a request to save. They
// carry no state and never save. DataModelEvent<> raises Invoked; DataModelEvent<T> first raises
// GenericInvoked with the argument, then Invoked; a preset event raised without an argument uses
// its preset.
#include "korvane/MVVM/DataModelMember.h"
#include "korvane/MVVM/EventInterfaces.h"

#include <any>
#include <typeinfo>

namespace korvane::MVVM {

template <> class DataModelEvent<void> : public DataModelMember,
                                         public virtual IDataModelEvent<void> {
public:
    bool SaveState() const final { return false; }
    // Events have no state: reading it throws NotSupportedException, writing it does nothing.
    std::any State() const final;
    void SetState(const std::any&) final {}
    std::any DefaultState() const final;

    engine::Event<void()>& Invoked() final { return _invoked; }
    void Invoke() override { _invoked.Invoke(); }

private:
    engine::Event<void()> _invoked;
};

template <class T> class DataModelEvent : public DataModelEvent<void>,
                                          public virtual IDataModelEvent<T> {
public:
    using DataModelEvent<void>::Invoke;

    engine::Event<void(const T&)>& GenericInvoked() final { return _genericInvoked; }
    void Invoke(const T& invokeData) final {
        _genericInvoked.Invoke(invokeData);
        // The plain raise, not the virtual Invoke(): a preset event must not re-enter itself.
        DataModelEvent<void>::Invoke();
    }
    const std::type_info& GetGenericType() const override { return typeid(T); }

private:
    engine::Event<void(const T&)> _genericInvoked;
};

template <class T> class DataModelEventPreset : public DataModelEvent<T> {
public:
    T Preset{};

    using DataModelEvent<T>::Invoke;
    void Invoke() override { this->Invoke(static_cast<const T&>(Preset)); }

    void Reflect(engine::Reflector& r) override {
        DataModelEvent<T>::Reflect(r);
        // Older data stores the preset as "preset"; the current name wins when both are present.
        if (r.Reading()) r.Field("preset", Preset);
        r.Field("Preset", Preset);
    }
};

} // namespace korvane::MVVM
