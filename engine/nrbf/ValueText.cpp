/*
 * Turns a decoded save value into one line of text by walking the value tree and appending to a
 * single string. AppendText chooses by kind: plain values go to the style's leaf function, while
 * arrays, lists, vectors and classes write their own brackets and call the style for their parts.
 * Pair and the class branch call AppendText again, so nested values come out depth first, in
 * stored order. ToText and the stream operator run this walk with the readable style.
 */
#include "engine/nrbf/ValueText.h"

#include <fmt/format.h>

#include <charconv>
#include <ostream>

namespace engine::nrbf {

namespace {

// Without a format or precision, to_chars gives the fewest digits that read back to the same
// value, so 0.1 prints as 0.1. The output has no terminating null, hence the append up to end.
// Even a double takes fewer than 64 characters in this form.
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

void ReadableLeaf(std::string& out, const Value& value) {
    switch (value.kind()) {
    case ValueKind::Bool:
        out += value.As<bool>() ? "true" : "false";
        return;
    case ValueKind::Int32:
        Number(out, value.As<std::int32_t>());
        return;
    case ValueKind::Int64:
        Number(out, value.As<std::int64_t>());
        out += 'L';
        return;
    case ValueKind::Float:
        Number(out, value.As<float>());
        out += 'f';
        return;
    case ValueKind::Double:
        Number(out, value.As<double>());
        return;
    case ValueKind::String:
        Quoted(out, value.As<std::string>());
        return;
    // AppendText sends seven kinds to a leaf and six have a case above, so this is the branch for
    // Null.
    default:
        out += "null";
        return;
    }
}

template <class T>
void AppendList(std::string& out, const char* name, const List<T>& list, const TextStyle& style) {
    if (style.namedListCounts)
        out += fmt::format("List<{}>(capacity {}, version {})[", name, list.capacity, list.version);
    else
        out += fmt::format("List<{}>({},{})[", name, list.capacity, list.version);
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        if (i) out += style.separator;
        // Items are bare bools, ints or strings; wrapped in a Value they go through the same leaf
        // function as a value standing alone.
        style.leaf(out, Value(list.items[i]));
    }
    out += ']';
}

void Pair(std::string& out, const std::string& key, const Value& value, const TextStyle& style) {
    out += '{';
    style.leaf(out, Value(key));
    out += style.keySeparator;
    AppendText(out, value, style);
    out += '}';
}

void Components(std::string& out, const char* name, std::initializer_list<float> values,
                const TextStyle& style) {
    out += name;
    out += '(';
    bool first = true;
    for (float value : values) {
        if (!first) out += style.separator;
        first = false;
        // Components bypass leaf, so in the readable form 1.5 prints as 1.5 inside a Vector3 but
        // as 1.5f on its own.
        style.single(out, value);
    }
    out += ')';
}

} // namespace

const TextStyle& ReadableTextStyle() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // The lambdas capture nothing, which is what lets them convert to plain function pointers.
    static const TextStyle style{
        .leaf = ReadableLeaf,
        .single = [](std::string& out, float value) { Number(out, value); },
        .int32 = [](std::string& out, std::int32_t value) { Number(out, value); },
        .separator = ", ",
        .keySeparator = ": ",
        .namedListCounts = true,
        .taggedClasses = false,
    };
    return style;
}

void AppendText(std::string& out, const Value& value, const TextStyle& style) {
    switch (value.kind()) {
    case ValueKind::Null:
    case ValueKind::Bool:
    case ValueKind::Int32:
    case ValueKind::Int64:
    case ValueKind::Float:
    case ValueKind::Double:
    case ValueKind::String:
        style.leaf(out, value);
        return;
    case ValueKind::EntryArray: {
        out += "Entry[";
        const auto& entries = value.As<EntryArray>();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (i) out += style.separator;
            Pair(out, entries[i].key, entries[i].value, style);
        }
        out += ']';
        return;
    }
    case ValueKind::MemberSaveArray: {
        out += "MemberSave[";
        const auto& members = value.As<MemberSaveArray>();
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (i) out += style.separator;
            // An empty slot prints as a bare null, which keeps it apart from a member whose data
            // is null: that one still shows its guid in braces.
            if (members[i])
                Pair(out, members[i]->guid, members[i]->data, style);
            else
                out += "null";
        }
        out += ']';
        return;
    }
    case ValueKind::BoolList:
        AppendList(out, "Boolean", value.As<BoolList>(), style);
        return;
    case ValueKind::IntList:
        AppendList(out, "Int32", value.As<IntList>(), style);
        return;
    case ValueKind::StringList:
        AppendList(out, "String", value.As<StringList>(), style);
        return;
    case ValueKind::Vector3: {
        const auto& v = value.As<engine::Vector3>();
        Components(out, "Vector3", {v.x, v.y, v.z}, style);
        return;
    }
    case ValueKind::Vector3Int: {
        const auto& v = value.As<engine::Vector3Int>();
        out += "Vector3Int(";
        style.int32(out, v.x), out += style.separator, style.int32(out, v.y),
            out += style.separator, style.int32(out, v.z);
        out += ')';
        return;
    }
    case ValueKind::Quaternion: {
        const auto& q = value.As<engine::Quaternion>();
        Components(out, "Quaternion", {q.x, q.y, q.z, q.w}, style);
        return;
    }
    case ValueKind::Class: {
        const auto& instance = value.As<ClassInstance>();
        if (style.taggedClasses)
            out += "Class(" + instance.type.type + ")";
        else
            out += instance.type.type;
        out += '{';
        for (std::size_t i = 0; i < instance.members.size(); ++i) {
            if (i) out += style.separator;
            // Member names are written as they are, without the quotes that the readable leaf puts
            // around entry keys.
            out += instance.members[i].name;
            out += style.keySeparator;
            AppendText(out, instance.members[i].value, style);
        }
        out += '}';
        return;
    }
    }
}

std::string ToText(const Value& value) {
    std::string out;
    AppendText(out, value, ReadableTextStyle());
    return out;
}

// The text is inserted as one string, so a width set on the stream pads the whole value and not
// its first part.
std::ostream& operator<<(std::ostream& out, const Value& value) { return out << ToText(value); }

} // namespace engine::nrbf
