/*
 * Registers the property kinds under their common base DataModelProperty<>, and gives the
 * plain-value kinds a "SetValue" method that can be called by name. Both happen through static
 * registration, so no function here is called from outside. A new plain-value kind needs an entry
 * in both lists.
 */
#include "korvane/MVVM/TypedProperties.h"

#include "engine/reflect/MethodRegistry.h"
#include "engine/reflect/TypeRegistry.h"

// Type is given without its namespace because it is also turned into the registered names; Base is
// used as written and must be fully qualified.
#define KORVANE_REGISTER_PROPERTY(Type, Base)                                                      \
    ENGINE_REGISTER_TYPE(korvane::MVVM::Type, Base, #Type, "korvane.MVVM.Runtime.Members." #Type,  \
                         "korvane.MVVM.Runtime")

ENGINE_REGISTER_TYPE(korvane::MVVM::DataModelProperty<>, korvane::MVVM::DataModelMember,
                     "DataModelProperty", "korvane.MVVM.Runtime.DataModelProperty",
                     "korvane.MVVM.Runtime");
KORVANE_REGISTER_PROPERTY(BoolProperty, korvane::MVVM::DataModelProperty<>);
KORVANE_REGISTER_PROPERTY(IntProperty, korvane::MVVM::DataModelProperty<>);
KORVANE_REGISTER_PROPERTY(LongProperty, korvane::MVVM::DataModelProperty<>);
KORVANE_REGISTER_PROPERTY(FloatProperty, korvane::MVVM::DataModelProperty<>);
KORVANE_REGISTER_PROPERTY(DoubleProperty, korvane::MVVM::DataModelProperty<>);
KORVANE_REGISTER_PROPERTY(StringProperty, korvane::MVVM::DataModelProperty<>);
KORVANE_REGISTER_PROPERTY(AnimationCurveProperty, korvane::MVVM::DataModelProperty<>);
KORVANE_REGISTER_PROPERTY(ComponentProperty, korvane::MVVM::DataModelProperty<>);
KORVANE_REGISTER_PROPERTY(ObjectProperty, korvane::MVVM::DataModelProperty<>);

namespace {

// Event lists set plain properties by their value ("SetValue" with a stored or dynamic argument).
template <class Property, class T> int RegisterSetValue() {
    return engine::detail::RegisterMethod(engine::detail::MakeMethodFromCallable<Property>(
        "SetValue", engine::detail::KindOf<T>(),
        [](Property& property, const engine::CallArgument& argument) {
            // The argument is converted to T first, then goes through SetValue, so listeners are
            // notified only if the value differs from the current one.
            property.SetValue(engine::detail::ConvertArgument<T>(argument));
        }));
}

// Initialising this array is what runs the registrations; the stored numbers are not read. The
// curve, component and object kinds get no setter here.
[[maybe_unused]] const int registeredSetters[] = {
    RegisterSetValue<korvane::MVVM::BoolProperty, bool>(),
    RegisterSetValue<korvane::MVVM::IntProperty, std::int32_t>(),
    RegisterSetValue<korvane::MVVM::LongProperty, std::int64_t>(),
    RegisterSetValue<korvane::MVVM::FloatProperty, float>(),
    RegisterSetValue<korvane::MVVM::DoubleProperty, double>(),
    RegisterSetValue<korvane::MVVM::StringProperty, std::string>(),
};

} // namespace
