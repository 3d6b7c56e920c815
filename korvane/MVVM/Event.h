#pragma once
// Event references: the serialisable field through which code and components raise and hear an
// event member. Event<> accepts any event kind; Event<T> views its target as an event of T.
// Binding re-points them like property references. Forwarding through an empty reference throws
// NullReferenceException.
#include "korvane/MVVM/DataModelEvent.h"
#include "korvane/MVVM/DataModelMemberReference.h"
#include "korvane/MVVM/FieldsValidation.h"
#include "korvane/MVVM/MemberState.h"
#include "korvane/MVVM/ValidatedMemberSlot.h"

namespace korvane::MVVM {

template <> class Event<void> : public DataModelMemberReference,
                                public virtual IDataModelEvent<void> {
public:
    Event() = default;
    explicit Event(DataModelEvent<>* event) : _event(event) {}

    DataModelMember* Reference() const override { return _event.Get(); }
    void SetReference(DataModelMember* member) override {
        _event = engine::Ref<DataModelEvent<>>(dynamic_cast<DataModelEvent<>*>(member));
    }
    DataModelEvent<>* Asset() const { return _event.Get(); }

    engine::Event<void()>& Invoked() override { return _event->Invoked(); }
    // The asset's own Invoke(), so a preset event raises its preset.
    void Invoke() override { _event->Invoke(); }

    void Reflect(engine::Reflector& r) override { r.Field("_event", _event); }

protected:
    engine::Ref<DataModelEvent<>> _event;
};

template <class T> class Event : public Event<void>, public virtual IDataModelEvent<T> {
public:
    Event() = default;
    explicit Event(DataModelEvent<T>* event) : Event<void>(event) {}

    using Event<void>::Invoke;

    // Throws NullReferenceException when empty, InvalidCastException for another argument type.
    DataModelEvent<T>& Typed() const {
        DataModelEvent<>& target = *_event;
        auto* typed = dynamic_cast<DataModelEvent<T>*>(&target);
        if (!typed)
            throw engine::InvalidCastException(target.ToString() + " is not an event of " +
                                               ValueTypeName(typeid(T)) + ".");
        return *typed;
    }

    engine::Event<void(const T&)>& GenericInvoked() override { return Typed().GenericInvoked(); }
    void Invoke(const T& invokeData) override { Typed().Invoke(invokeData); }

    void OnAfterDeserialize() override {
        FieldsValidation::Validate(_event, typeid(T), &FieldsValidation::IsEventValid);
    }
    void Reflect(engine::Reflector& r) override {
        ValidatedMemberSlot<DataModelEvent<>>::Reflect(r, "_event", _event, typeid(T),
                                                       &FieldsValidation::IsEventValid);
    }
};

} // namespace korvane::MVVM
