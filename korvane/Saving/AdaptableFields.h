#pragma once
// The fields an adaptable class lists in Reflect(), bound to one object by name and save type, so
// they can be read into and set from save values.
#include "engine/nrbf/Value.h"

#include <string>
#include <string_view>
#include <vector>

namespace korvane::Saving {

class AdaptableClass;

namespace detail {

struct BoundField {
    std::string name;
    engine::nrbf::FieldType type;
    void* address;

    engine::nrbf::Value Get() const;
    // The value must fit the field's type exactly (see engine::nrbf::ConvertTo); null sets a string
    // empty.
    void Set(const engine::nrbf::Value& value) const;
};

// In Reflect() order. A field of a type saves cannot store throws NotSupportedException naming
// the class and the field.
std::vector<BoundField> BindFields(AdaptableClass& object, std::string_view className);

// The field of that name, or nullptr.
const BoundField* FindField(const std::vector<BoundField>& fields, std::string_view name);

} // namespace detail
} // namespace korvane::Saving
