#pragma once
// Registration metadata that gives a field of an adaptable class a value before the class's stored
// members are read, so a field an older save lacks starts from it:
//   ENGINE_REGISTER_TYPE(Profile, AdaptableClass, "Profile", "game.Profile", "game",
//                        AdaptedValueAttribute("lives", 3));
#include "engine/nrbf/Value.h"

#include <cstdint>
#include <string>

namespace korvane::Saving {

class AdaptedValueAttribute {
public:
    AdaptedValueAttribute(std::string fieldName, bool value)
        : _fieldName(std::move(fieldName)), _value(value) {}
    AdaptedValueAttribute(std::string fieldName, std::int32_t value)
        : _fieldName(std::move(fieldName)), _value(value) {}
    AdaptedValueAttribute(std::string fieldName, float value)
        : _fieldName(std::move(fieldName)), _value(value) {}
    AdaptedValueAttribute(std::string fieldName, std::string value)
        : _fieldName(std::move(fieldName)), _value(std::move(value)) {}
    // Without it a string literal would pick the bool constructor.
    AdaptedValueAttribute(std::string fieldName, const char* value)
        : _fieldName(std::move(fieldName)), _value(std::string(value)) {}
    // Any other value a field can hold (Int64, Double).
    AdaptedValueAttribute(std::string fieldName, engine::nrbf::Value value)
        : _fieldName(std::move(fieldName)), _value(std::move(value)) {}

    // The field of the registered class that takes the value.
    const std::string& fieldName() const { return _fieldName; }
    const engine::nrbf::Value& value() const { return _value; }

private:
    std::string _fieldName;
    engine::nrbf::Value _value;
};

} // namespace korvane::Saving
