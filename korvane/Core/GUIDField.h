#pragma once
// The persistent identity of an asset (a scene handle, a level-graph entry, a data model or one of
// its members): a generated identifier, or one a designer chose, with the fixed 32-bit hash that
// lookups by identifier string and by field share.
#include "engine/reflect/Reflector.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace korvane::Core {

class GUIDField {
public:
    static constexpr const char* NO_ID = "NO_ID";

    GUIDField() = default;
    GUIDField(const GUIDField& other) = default;
    GUIDField& operator=(const GUIDField& other) = default;

    // A new generated identifier, user-defined id "NO_ID", not in use.
    static GUIDField Default();
    // A random version-4 UUID: 36 lower-case characters, groups 8-4-4-4-12.
    static std::string NewGUID();
    // The hash of any identifier string; equals GetHashCode() of a field with that Value().
    static std::int32_t StringToHash(std::string_view guid);

    void SetUserDefinedID(std::string value);
    // Fills what is empty: "NO_ID" for the user-defined id, a new identifier for the GUID.
    void Validate();

    const std::string& Value() const { return _usingUserDefinedId ? _userDefinedId : _guid; }
    std::string ToString() const { return Value(); }
    operator std::string() const { return Value(); }
    std::int32_t GetHashCode() const { return StringToHash(Value()); }

    const std::string& Guid() const { return _guid; }
    const std::string& UserDefinedId() const { return _userDefinedId; }
    bool UsingUserDefinedId() const { return _usingUserDefinedId; }

    void Reflect(engine::Reflector& r);

    friend bool operator==(const GUIDField& a, const GUIDField& b) {
        return a.Value() == b.Value();
    }

private:
    std::string _guid;
    std::string _userDefinedId;
    bool _usingUserDefinedId = false;
};

} // namespace korvane::Core
