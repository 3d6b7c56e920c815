/*
 * Creates, repairs and stores an identifier that is either generated or chosen by a designer.
 */
#include "korvane/Core/GUIDField.h"

#include "engine/core/Guid.h"
#include "engine/core/Text.h"

namespace korvane::Core {

GUIDField GUIDField::Default() {
    GUIDField field;
    field._guid = NewGUID();
    field._userDefinedId = NO_ID;
    return field;
}

std::string GUIDField::NewGUID() { return engine::NewGuidString(); }

std::int32_t GUIDField::StringToHash(std::string_view guid) { return engine::StringHash(guid); }

void GUIDField::SetUserDefinedID(std::string value) {
    // Setting the id also switches Value() to it, and with it the hash and equality; the generated
    // _guid is kept.
    _userDefinedId = std::move(value);
    _usingUserDefinedId = true;
}

void GUIDField::Validate() {
    if (_userDefinedId.empty()) _userDefinedId = NO_ID;
    // Only an empty GUID is replaced, because a new one would break lookups by the stored
    // identifier.
    if (_guid.empty()) _guid = NewGUID();
}

void GUIDField::Reflect(engine::Reflector& r) {
    r.Field("_guid", _guid);
    r.Field("_userDefinedId", _userDefinedId);
    r.Field("_usingUserDefinedId", _usingUserDefinedId);
}

} // namespace korvane::Core
