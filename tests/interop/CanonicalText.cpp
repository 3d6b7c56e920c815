#include "tests/interop/CanonicalText.h"

#include "engine/core/Text.h"

#include <fmt/format.h>

#include <bit>

namespace engine::nrbf::test {
namespace {

void Append(std::string& out, const Value& value);

void Text(std::string& out, const std::string& utf8) {
    out += "s:\"";
    for (char16_t unit : Utf8ToUtf16(utf8)) {
        if (unit >= 0x20 && unit <= 0x7e && unit != '"' && unit != '\\') out += static_cast<char>(unit);
        else out += fmt::format("\\u{:04x}", static_cast<unsigned>(unit));
    }
    out += '"';
}

void Single(std::string& out, float v) { out += fmt::format("f:{:08x}", std::bit_cast<std::uint32_t>(v)); }
void Int(std::string& out, std::int32_t v) { out += fmt::format("i:{}", v); }

template <class T> void ListText(std::string& out, const char* element, const List<T>& list) {
    out += fmt::format("List<{}>({},{})[", element, list.capacity, list.version);
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        if (i) out += ',';
        Append(out, Value(list.items[i]));
    }
    out += ']';
}

void Pair(std::string& out, const std::string& key, const Value& value) {
    out += '{';
    Text(out, key);
    out += '=';
    Append(out, value);
    out += '}';
}

void Append(std::string& out, const Value& value) {
    switch (value.Kind()) {
    case ValueKind::Null: out += "null"; return;
    case ValueKind::Bool: out += value.As<bool>() ? "b:true" : "b:false"; return;
    case ValueKind::Int32: Int(out, value.As<std::int32_t>()); return;
    case ValueKind::Int64: out += fmt::format("l:{}", value.As<std::int64_t>()); return;
    case ValueKind::Float: Single(out, value.As<float>()); return;
    case ValueKind::Double: out += fmt::format("d:{:016x}", std::bit_cast<std::uint64_t>(value.As<double>())); return;
    case ValueKind::String: Text(out, value.As<std::string>()); return;
    case ValueKind::EntryArray: {
        out += "Entry[";
        const auto& entries = value.As<EntryArray>();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (i) out += ',';
            Pair(out, entries[i].key, entries[i].value);
        }
        out += ']';
        return;
    }
    case ValueKind::MemberSaveArray: {
        out += "MemberSave[";
        const auto& members = value.As<MemberSaveArray>();
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (i) out += ',';
            if (members[i]) Pair(out, members[i]->guid, members[i]->data);
            else out += "null";
        }
        out += ']';
        return;
    }
    case ValueKind::BoolList: ListText(out, "Boolean", value.As<BoolList>()); return;
    case ValueKind::IntList: ListText(out, "Int32", value.As<IntList>()); return;
    case ValueKind::StringList: ListText(out, "String", value.As<StringList>()); return;
    case ValueKind::Vector3: {
        const auto& v = value.As<engine::Vector3>();
        out += "Vector3(";
        Single(out, v.x), out += ',', Single(out, v.y), out += ',', Single(out, v.z);
        out += ')';
        return;
    }
    case ValueKind::Vector3Int: {
        const auto& v = value.As<engine::Vector3Int>();
        out += "Vector3Int(";
        Int(out, v.x), out += ',', Int(out, v.y), out += ',', Int(out, v.z);
        out += ')';
        return;
    }
    case ValueKind::Quaternion: {
        const auto& q = value.As<engine::Quaternion>();
        out += "Quaternion(";
        Single(out, q.x), out += ',', Single(out, q.y), out += ',', Single(out, q.z), out += ',', Single(out, q.w);
        out += ')';
        return;
    }
    case ValueKind::Class: {
        const auto& instance = value.As<ClassInstance>();
        out += "Class(" + instance.type.type + "){";
        for (std::size_t i = 0; i < instance.members.size(); ++i) {
            if (i) out += ',';
            out += instance.members[i].name + '=';
            Append(out, instance.members[i].value);
        }
        out += '}';
        return;
    }
    }
}

} // namespace

std::string CanonicalText(const Value& value) {
    std::string out;
    Append(out, value);
    return out;
}

} // namespace engine::nrbf::test
