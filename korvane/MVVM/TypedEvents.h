#pragma once
// The event member kinds that data-model assets name by type ("VoidEvent", "IntEvent").
#include "korvane/MVVM/DataModelEvent.h"

#include <cstdint>
#include <string>

namespace korvane::MVVM {

class VoidEvent final : public DataModelEvent<void> {
public:
    const std::type_info& GetGenericType() const override { return typeid(void); }
};
class BoolEvent final : public DataModelEvent<bool> {};
class IntEvent final : public DataModelEvent<std::int32_t> {};
class FloatEvent final : public DataModelEvent<float> {};
class StringEvent final : public DataModelEvent<std::string> {};

} // namespace korvane::MVVM
