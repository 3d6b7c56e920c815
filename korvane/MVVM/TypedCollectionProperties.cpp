#include "korvane/MVVM/TypedCollectionProperties.h"

#include "engine/reflect/TypeRegistry.h"

// Registered under the property kinds' namespace and base, as the plain property kinds are.
#define KORVANE_REGISTER_COLLECTION(Type)                                                          \
    ENGINE_REGISTER_TYPE(korvane::MVVM::Type, korvane::MVVM::DataModelProperty<>, #Type,           \
                         "korvane.MVVM.Runtime.Members." #Type, "korvane.MVVM.Runtime")

KORVANE_REGISTER_COLLECTION(BoolCollectionProperty);
KORVANE_REGISTER_COLLECTION(IntCollectionProperty);
KORVANE_REGISTER_COLLECTION(StringCollectionProperty);
KORVANE_REGISTER_COLLECTION(ObjectCollectionProperty);
