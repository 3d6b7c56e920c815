#include "engine/nrbf/ValueText.h"

#include <fmt/format.h>

#include <charconv>
#include <ostream>

namespace engine::nrbf {

namespace {

template <class F> void Number(std::string& out, F value) {
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, end);
}

void Quoted(std::string& out, const std::string& text) {
    out += '"';
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7f) {
            out += fmt::format("\\u{:04x}", c);
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
}

void Append(std::string& out, const Value& value);

template <class T> void AppendList(std::string& out, const char* name, const List<T>& list) {
    out += fmt::format("List<{}>(capacity {}, version {})[", name, list.capacity, list.version);
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        if (i) out += ", ";
        if constexpr (std::is_same_v<T, std::string>) Quoted(out, list.items[i]);
        else if constexpr (std::is_same_v<T, bool>) out += list.items[i] ? "true" : "false";
        else Number(out, list.items[i]);
    }
    out += ']';
}

void Pair(std::string& out, const std::string& key, const Value& value) {
    out += '{';
    Quoted(out, key);
    out += ": ";
    Append(out, value);
    out += '}';
}

void Append(std::string& out, const Value& value) {
    switch (value.Kind()) {
    case ValueKind::Null: out += "null"; return;
    case ValueKind::Bool: out += value.As<bool>() ? "true" : "false"; return;
    case ValueKind::Int32: Number(out, value.As<std::int32_t>()); return;
    case ValueKind::Int64: Number(out, value.As<std::int64_t>()); out += 'L'; return;
    case ValueKind::Float: Number(out, value.As<float>()); out += 'f'; return;
    case ValueKind::Double: Number(out, value.As<double>()); return;
    case ValueKind::String: Quoted(out, value.As<std::string>()); return;
    case ValueKind::EntryArray: {
        out += "Entry[";
        const auto& entries = value.As<EntryArray>();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (i) out += ", ";
            Pair(out, entries[i].key, entries[i].value);
        }
        out += ']';
        return;
    }
    case ValueKind::MemberSaveArray: {
        out += "MemberSave[";
        const auto& members = value.As<MemberSaveArray>();
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (i) out += ", ";
            if (members[i]) Pair(out, members[i]->guid, members[i]->data);
            else out += "null";
        }
        out += ']';
        return;
    }
    case ValueKind::BoolList: AppendList(out, "Boolean", value.As<BoolList>()); return;
    case ValueKind::IntList: AppendList(out, "Int32", value.As<IntList>()); return;
    case ValueKind::StringList: AppendList(out, "String", value.As<StringList>()); return;
    case ValueKind::Vector3: {
        const auto& v = value.As<engine::Vector3>();
        out += "Vector3(";
        Number(out, v.x), out += ", ", Number(out, v.y), out += ", ", Number(out, v.z);
        out += ')';
        return;
    }
    case ValueKind::Vector3Int: {
        const auto& v = value.As<engine::Vector3Int>();
        out += fmt::format("Vector3Int({}, {}, {})", v.x, v.y, v.z);
        return;
    }
    case ValueKind::Quaternion: {
        const auto& q = value.As<engine::Quaternion>();
        out += "Quaternion(";
        Number(out, q.x), out += ", ", Number(out, q.y), out += ", ", Number(out, q.z), out += ", ", Number(out, q.w);
        out += ')';
        return;
    }
    case ValueKind::Class: {
        const auto& instance = value.As<ClassInstance>();
        out += instance.type.type;
        out += '{';
        for (std::size_t i = 0; i < instance.members.size(); ++i) {
            if (i) out += ", ";
            out += instance.members[i].name;
            out += ": ";
            Append(out, instance.members[i].value);
        }
        out += '}';
        return;
    }
    }
}

} // namespace

std::string ToText(const Value& value) {
    std::string out;
    Append(out, value);
    return out;
}

std::ostream& operator<<(std::ostream& out, const Value& value) { return out << ToText(value); }

} // namespace engine::nrbf
