#pragma once
// Collection references: the serialisable field through which code and components use a
// collection member. CollectionProperty<> is a property reference that marks a collection;
// CollectionProperty<T> views its target as a collection of T and forwards the list surface.
// Binding re-points them like property references. Forwarding through an empty reference throws
// NullReferenceException.
#include "korvane/MVVM/CollectionInterfaces.h"
#include "korvane/MVVM/DataModelCollectionProperty.h"
#include "korvane/MVVM/Property.h"

namespace korvane::MVVM {

template <> class CollectionProperty<void> : public Property<void>,
                                             public virtual IDataModelCollectionProperty<void> {
public:
    using Property<void>::Property;
};

template <class T> class CollectionProperty : public CollectionProperty<void>,
                                              public virtual IDataModelCollectionProperty<T> {
public:
    using List = std::vector<T>;

    CollectionProperty() = default;
    explicit CollectionProperty(DataModelCollectionProperty<T>* collection)
        : CollectionProperty<void>(collection) {}

    // The target as a collection of T. Throws NullReferenceException when empty and
    // InvalidCastException when it is another member (possible only when set from code).
    DataModelCollectionProperty<T>& Typed() const {
        DataModelProperty<>& target = *_property;
        auto* typed = dynamic_cast<DataModelCollectionProperty<T>*>(&target);
        if (!typed)
            throw engine::InvalidCastException(target.ToString() + " is not a collection of " +
                                               ValueTypeName(typeid(T)) + ".");
        return *typed;
    }

    const List& Value() const override { return Typed().Value(); }
    void SetValue(const List& list) override { Typed().SetValue(list); }
    void SetValueWithoutNotify(const List& list) override { Typed().SetValueWithoutNotify(list); }
    const List& GetValue() const override { return Typed().GetValue(); }
    engine::Event<void(const List&, const List&)>& ValueChanged() override {
        return Typed().ValueChanged();
    }
    engine::Event<void(const T&)>& ItemAdded() override { return Typed().ItemAdded(); }
    engine::Event<void(const T&)>& ItemRemoved() override { return Typed().ItemRemoved(); }

    void Add(const T& item) override { Typed().Add(item); }
    void Insert(std::size_t index, const T& item) override { Typed().Insert(index, item); }
    bool Remove(const T& item) override { return Typed().Remove(item); }
    void RemoveAt(std::size_t index) override { Typed().RemoveAt(index); }
    void Clear() override { Typed().Clear(); }
    void SetAt(std::size_t index, const T& item) override { Typed().SetAt(index, item); }

    void OnAfterDeserialize() override {
        FieldsValidation::Validate(_property, typeid(T),
                                   &FieldsValidation::IsCollectionPropertyValid);
    }
    void Reflect(engine::Reflector& r) override {
        ValidatedMemberSlot<DataModelProperty<>>::Reflect(
            r, "_property", _property, typeid(T), &FieldsValidation::IsCollectionPropertyValid);
    }
};

} // namespace korvane::MVVM
