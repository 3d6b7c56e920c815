#pragma once
// How a component reaches another component of type T: directly, or through a data-model
// property that holds it (as a T, or as any component that must turn out to be a T).
#include "engine/core/Exception.h"
#include "engine/scene/Component.h"
#include "korvane/MVVM/Property.h"

#include <cstdint>
#include <string>

namespace korvane::MVVM {

template <class T> class ComponentReference {
public:
    enum class RefrenceType : std::int32_t {
        DirectReference = 0,
        LinkReference = 1, // obsolete: always yields nothing
        MVVMPropertyReference = 2,
        MVVMComponentReference = 3,
    };

    // The component, or nullptr. A type value outside the enumeration throws
    // ArgumentOutOfRangeException.
    T* Reference() const {
        switch (_refrenceType) {
        case RefrenceType::DirectReference:
            return _directReference.Get();
        case RefrenceType::LinkReference:
            return nullptr;
        case RefrenceType::MVVMPropertyReference:
            return _mvvmProperty.HasReference() ? _mvvmProperty.Value().Get() : nullptr;
        case RefrenceType::MVVMComponentReference:
            return _mvvmComponentProperty.HasReference()
                       ? dynamic_cast<T*>(_mvvmComponentProperty.Value().Get())
                       : nullptr;
        }
        throw engine::ArgumentOutOfRangeException(
            "Specified argument was out of the range of valid values. (Parameter '_refrenceType') "
            "Actual value was " +
                std::to_string(static_cast<std::int32_t>(_refrenceType)) + ".",
            "_refrenceType");
    }
    operator T*() const { return Reference(); }

    void SetDirectReference(T* value) {
        _directReference = engine::Ref<T>(value);
        _refrenceType = RefrenceType::DirectReference;
    }
    RefrenceType GetRefrenceType() const { return _refrenceType; }

    void Reflect(engine::Reflector& r) {
        r.Field("_refrenceType", _refrenceType);
        r.Field("_directReference", _directReference);
        r.Field("_mvvmProperty", _mvvmProperty);
        r.Field("_mvvmComponentProperty", _mvvmComponentProperty);
    }

private:
    RefrenceType _refrenceType = RefrenceType::DirectReference;
    engine::Ref<T> _directReference;
    Property<engine::Ref<T>> _mvvmProperty;
    Property<engine::Ref<engine::Component>> _mvvmComponentProperty;
};

} // namespace korvane::MVVM
