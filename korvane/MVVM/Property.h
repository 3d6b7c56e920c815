#pragma once
// Property references: the serialisable field through which code and components use a property
// member. Property<> points at any property and forwards the untyped surface; Property<T> views it
// as a property of T and forwards the typed surface. Binding re-points them to the same member
// of another model. Forwarding through an empty reference throws NullReferenceException.
#include "korvane/MVVM/DataModelMemberReference.h"
#include "korvane/MVVM/DataModelProperty.h"
#include "korvane/MVVM/FieldsValidation.h"
#include "korvane/MVVM/ValidatedMemberSlot.h"

namespace korvane::MVVM {

template <> class Property<void> : public DataModelMemberReference,
                                   public virtual IDataModelProperty<void> {
public:
    Property() = default;
    explicit Property(DataModelProperty<>* property) : _property(property) {}

    DataModelMember* Reference() const override { return _property.Get(); }
    void SetReference(DataModelMember* member) override {
        _property = engine::Ref<DataModelProperty<>>(dynamic_cast<DataModelProperty<>*>(member));
    }
    DataModelProperty<>* Asset() const { return _property.Get(); }

    std::any ObjectValue() const override { return _property->ObjectValue(); }
    void SetObjectValue(const std::any& value) override { _property->SetObjectValue(value); }
    engine::Event<void()>& VoidValueChanged() override { return _property->VoidValueChanged(); }
    void InvokeUpdate() override { _property->InvokeUpdate(); }

    void Reflect(engine::Reflector& r) override { r.Field("_property", _property); }

protected:
    engine::Ref<DataModelProperty<>> _property;
};

template <class T> class Property : public Property<void>, public virtual IDataModelProperty<T> {
public:
    Property() = default;
    explicit Property(DataModelProperty<T>* property) : Property<void>(property) {}

    // The target as a property of T. Throws NullReferenceException when empty and
    // InvalidCastException when it holds another value type (possible only when set from code).
    DataModelProperty<T>& Typed() const {
        DataModelProperty<>& target = *_property;
        auto* typed = dynamic_cast<DataModelProperty<T>*>(&target);
        if (!typed)
            throw engine::InvalidCastException(target.ToString() + " is not a property of " +
                                               ValueTypeName(typeid(T)) + ".");
        return *typed;
    }

    const T& Value() const override { return Typed().Value(); }
    void SetValue(const T& value) override { Typed().SetValue(value); }
    void SetValueWithoutNotify(const T& value) override { Typed().SetValueWithoutNotify(value); }
    const T& GetValue() const override { return Typed().GetValue(); }
    engine::Event<void(const T&, const T&)>& ValueChanged() override {
        return Typed().ValueChanged();
    }
    operator const T&() const { return Value(); }

    void OnAfterDeserialize() override {
        FieldsValidation::Validate(_property, typeid(T), &FieldsValidation::IsPropertyValid);
    }
    void Reflect(engine::Reflector& r) override {
        ValidatedMemberSlot<DataModelProperty<>>::Reflect(r, "_property", _property, typeid(T),
                                                          &FieldsValidation::IsPropertyValid);
    }
};

} // namespace korvane::MVVM
