#pragma once
// Lookups of members by GUID and GUID hash, of the clones of members in a cloned model, and the
// binding handles of references and value providers.
#include "engine/scene/Component.h"
#include "korvane/MVVM/CollectionProperty.h"
#include "korvane/MVVM/DataModel.h"
#include "korvane/MVVM/Event.h"
#include "korvane/MVVM/IDataModelBindable.h"
#include "korvane/MVVM/IMemberReference.h"
#include "korvane/MVVM/Property.h"
#include "korvane/MVVM/ValueProvider.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace korvane::MVVM {

class MVVMExtensions {
public:
    // By the hash of the GUID string; false and nullptr when absent.
    static bool TryGetMember(DataModel& model, std::string_view guid, DataModelMember*& member);
    static bool TryGetMember(DataModel& model, std::int32_t guidHash, DataModelMember*& member);

    // The member of the cloned model with the original's GUID hash.
    static bool TryGetClone(const DataModelMember& originalMember, DataModel& clonedModel,
                            DataModelMember*& clonedMember);
    // The clone of the member a reference points to, only when it is of the requested class.
    static bool TryGetClone(const Property<>& original, DataModel& clonedModel,
                            DataModelProperty<>*& clone) {
        return TryGetCloneAs(original.Reference(), clonedModel, clone);
    }
    template <class T> static bool TryGetClone(const Property<T>& original, DataModel& clonedModel,
                                               DataModelProperty<T>*& clone) {
        return TryGetCloneAs(original.Reference(), clonedModel, clone);
    }
    static bool TryGetClone(const Event<>& original, DataModel& clonedModel,
                            DataModelEvent<>*& clone) {
        return TryGetCloneAs(original.Reference(), clonedModel, clone);
    }
    template <class T> static bool TryGetClone(const Event<T>& original, DataModel& clonedModel,
                                               DataModelEvent<T>*& clone) {
        return TryGetCloneAs(original.Reference(), clonedModel, clone);
    }

    static DataModelProperty<>* GetMember(const Property<>& reference) { return reference.Asset(); }
    static DataModelEvent<>* GetMember(const Event<>& reference) { return reference.Asset(); }

    static DefualtReference GetReference(DataModelMemberReference& reference) {
        return DefualtReference(reference);
    }
    static ValueProviderReference GetReference(IValueProvider& provider) {
        return ValueProviderReference(provider.PropertyReference(), provider.InPropertyMode());
    }

    // The property's component as a T, or nullptr when it is not a T.
    template <class T>
    static T* GetComponent(const Property<engine::Ref<engine::Component>>& property) {
        return dynamic_cast<T*>(property.Value().Get());
    }
    template <class T> static bool
    TryGetComponent(const Property<engine::Ref<engine::Component>>& property, T*& component) {
        component = GetComponent<T>(property);
        return component != nullptr;
    }
    // The elements of a component collection that are T, in order.
    template <class T> static std::vector<T*>
    GetComponents(const CollectionProperty<engine::Ref<engine::Component>>& collection) {
        std::vector<T*> found;
        for (const auto& component : collection)
            if (auto* typed = dynamic_cast<T*>(component.Get())) found.push_back(typed);
        return found;
    }

    // Every bindable of the system is a component.
    static engine::Component* GetComponent(IDataModelBindable& bindable) {
        return dynamic_cast<engine::Component*>(&bindable);
    }

private:
    template <class M>
    static bool TryGetCloneAs(const DataModelMember* original, DataModel& clonedModel, M*& clone) {
        clone = nullptr;
        DataModelMember* found = nullptr;
        if (!original || !TryGetClone(*original, clonedModel, found)) return false;
        clone = dynamic_cast<M*>(found);
        return clone != nullptr;
    }
};

} // namespace korvane::MVVM
