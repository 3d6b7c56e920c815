#pragma once
// The collection member kinds that data-model assets name by type ("IntCollectionProperty").
// They add nothing to DataModelCollectionProperty<T>; lists of flags, numbers and names can
// save, lists of engine objects cannot.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "korvane/MVVM/DataModelCollectionProperty.h"

#include <cstdint>
#include <string>

namespace korvane::MVVM {

class BoolCollectionProperty final : public DataModelCollectionProperty<bool> {};
class IntCollectionProperty final : public DataModelCollectionProperty<std::int32_t> {};
class StringCollectionProperty final : public DataModelCollectionProperty<std::string> {};
class ObjectCollectionProperty final
    : public DataModelCollectionProperty<engine::Ref<engine::Object>> {};

} // namespace korvane::MVVM
