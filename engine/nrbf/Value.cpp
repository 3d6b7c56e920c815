#include "engine/nrbf/Value.h"

#include "engine/core/Exception.h"

#include <bit>

namespace engine::nrbf {

const char* KindName(ValueKind kind) {
    switch (kind) {
    case ValueKind::Null: return "Null";
    case ValueKind::Bool: return "Boolean";
    case ValueKind::Int32: return "Int32";
    case ValueKind::Int64: return "Int64";
    case ValueKind::Float: return "Single";
    case ValueKind::Double: return "Double";
    case ValueKind::String: return "String";
    case ValueKind::EntryArray: return "Entry[]";
    case ValueKind::MemberSaveArray: return "MemberSave[]";
    case ValueKind::BoolList: return "List<Boolean>";
    case ValueKind::IntList: return "List<Int32>";
    case ValueKind::StringList: return "List<String>";
    case ValueKind::Vector3: return "Vector3";
    case ValueKind::Vector3Int: return "Vector3Int";
    case ValueKind::Quaternion: return "Quaternion";
    }
    return "unknown";
}

void Value::ThrowWrongKind(ValueKind wanted) const {
    throw InvalidCastException(std::string("Save value is ") + KindName(Kind()) + ", not " +
                               KindName(wanted));
}

namespace {

bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

struct Equal {
    template <class A, class B> bool operator()(const A&, const B&) const { return false; }
    template <class A> bool operator()(const A& a, const A& b) const { return a == b; }
    bool operator()(float a, float b) const { return SameBits(a, b); }
    bool operator()(double a, double b) const { return SameBits(a, b); }
    bool operator()(const engine::Vector3& a, const engine::Vector3& b) const {
        return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
    }
    bool operator()(const engine::Quaternion& a, const engine::Quaternion& b) const {
        return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z) && SameBits(a.w, b.w);
    }
};

} // namespace

bool operator==(const Value& a, const Value& b) { return std::visit(Equal{}, a._data, b._data); }

} // namespace engine::nrbf
