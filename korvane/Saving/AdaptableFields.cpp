/*
 * Turns an object's Reflect() into a list of named, typed addresses through which save values are
 * read and written. BindFields runs Reflect() with a Binder, which checks each field and appends
 * it to the list. Get and Set later use the recorded save type to choose the C++ type for the
 * untyped address. The list points into the object, so it must not outlive it.
 */
#include "korvane/Saving/AdaptableFields.h"

#include "engine/core/Exception.h"
#include "engine/core/TypeName.h"
#include "engine/reflect/ProbingReflector.h"
#include "korvane/Saving/AdaptableClass.h"

#include <fmt/format.h>

#include <cstdint>
#include <optional>
#include <typeinfo>

namespace korvane::Saving::detail {

namespace {

using engine::nrbf::FieldType;
using engine::nrbf::Value;

// Matches exact types only, so a short or an unsigned int gives nullopt and Intercept refuses it.
// Each pair here must agree with the casts in Get and Set, or they would access the field as the
// wrong type.
std::optional<FieldType> SaveTypeOf(const std::type_info& type) {
    if (type == typeid(bool)) return FieldType::Boolean;
    if (type == typeid(std::int32_t)) return FieldType::Int32;
    if (type == typeid(std::int64_t)) return FieldType::Int64;
    if (type == typeid(float)) return FieldType::Single;
    if (type == typeid(double)) return FieldType::Double;
    if (type == typeid(std::string)) return FieldType::String;
    return std::nullopt;
}

// Takes over every field before the reflector maps it onto a kind, so the exact C++ type decides
// the save type (the kinds alone do not tell float from double).
class Binder final : public engine::ProbingReflector {
public:
    Binder(std::vector<BoundField>& fields, std::string_view className)
        : _fields(fields), _className(className) {}

    bool Intercept(std::string_view name, void* field, const std::type_info& type) override {
        const std::optional<FieldType> saveType = SaveTypeOf(type);
        if (!saveType)
            throw engine::NotSupportedException(
                fmt::format("Field \"{}\" of the adaptable class {} is a {}; adaptable classes "
                            "store only bool, int, long, "
                            "float, double and string fields",
                            name, _className, engine::QualifiedTypeName(type)));
        if (name.empty())
            throw engine::NotSupportedException(
                fmt::format("The adaptable class {} lists a field without a name", _className));
        // Stored members are matched by name and FindField returns the first hit, so a second
        // field of the same name could never be reached.
        for (const BoundField& existing : _fields)
            if (existing.name == name)
                throw engine::NotSupportedException(fmt::format(
                    "The adaptable class {} lists field \"{}\" twice", _className, name));
        // Copies the name, because the view may not outlive this call.
        _fields.push_back({std::string(name), *saveType, field});
        return true;
    }

private:
    // Refers to the vector in BindFields, which outlives the binder.
    std::vector<BoundField>& _fields;
    std::string_view _className;
};

} // namespace

Value BoundField::Get() const {
    switch (type) {
    case FieldType::Boolean:
        return *static_cast<const bool*>(address);
    case FieldType::Int32:
        return *static_cast<const std::int32_t*>(address);
    case FieldType::Int64:
        return *static_cast<const std::int64_t*>(address);
    case FieldType::Single:
        return *static_cast<const float*>(address);
    case FieldType::Double:
        return *static_cast<const double*>(address);
    case FieldType::String:
        return *static_cast<const std::string*>(address);
    // SaveTypeOf never yields Object, so no field from BindFields arrives here; the result would
    // be an empty value.
    case FieldType::Object:
        break;
    }
    return {};
}

// Does no conversion itself; SetConverted runs ConvertTo beforehand. Only the string case accepts
// null.
void BoundField::Set(const Value& value) const {
    switch (type) {
    case FieldType::Boolean:
        *static_cast<bool*>(address) = value.As<bool>();
        return;
    case FieldType::Int32:
        *static_cast<std::int32_t*>(address) = value.As<std::int32_t>();
        return;
    case FieldType::Int64:
        *static_cast<std::int64_t*>(address) = value.As<std::int64_t>();
        return;
    case FieldType::Single:
        *static_cast<float*>(address) = value.As<float>();
        return;
    case FieldType::Double:
        *static_cast<double*>(address) = value.As<double>();
        return;
    case FieldType::String:
        *static_cast<std::string*>(address) =
            value.IsNull() ? std::string() : value.As<std::string>();
        return;
    case FieldType::Object:
        return;
    }
}

// Fields keep the order of the Reflect() calls, which ToSave and Declaration pass on. The class
// name serves only the error messages.
std::vector<BoundField> BindFields(AdaptableClass& object, std::string_view className) {
    std::vector<BoundField> fields;
    Binder binder(fields, className);
    object.Reflect(binder);
    return fields;
}

// The result points into the given vector, so it is valid only while that vector lives and is not
// changed.
const BoundField* FindField(const std::vector<BoundField>& fields, std::string_view name) {
    for (const BoundField& field : fields)
        if (field.name == name) return &field;
    return nullptr;
}

} // namespace korvane::Saving::detail
