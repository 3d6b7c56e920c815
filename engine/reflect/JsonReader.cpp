/*
 * Walks a JSON object in step with the target's own Reflect: each field callback looks its name up
 * in the innermost level, checks the kind of value and writes it. Records, list elements and owned
 * objects enter a level of their own, and the walk calls back into the same reader for what is
 * inside. The stack of levels and the path buffer grow and shrink together, so a failure can name
 * the exact field at any point. Once an object's fields have been visited, the names they asked
 * for decide which of its keys are unknown.
 */
#include "engine/reflect/JsonReader.h"

#include "engine/core/Exception.h"
#include "engine/reflect/ContentDepth.h"
#include "engine/reflect/JsonValues.h"
#include "engine/reflect/TypeRegistry.h"

#include <cmath>

namespace engine {

using nlohmann::json;

std::string DescribeJson(const json& value) {
    switch (value.type()) {
    case json::value_t::null:
        return "null";
    case json::value_t::boolean:
        return "a boolean";
    case json::value_t::string:
        return "a string";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
        return "an integer";
    case json::value_t::number_float:
        return "a number";
    case json::value_t::array:
        // The length is part of the text because a wrong count is a common mismatch: "expected an
        // array of 3 numbers, found an array of 2".
        return "an array of " + std::to_string(value.size());
    case json::value_t::object:
        return "an object";
    default:
        return "an unsupported value";
    }
}

std::string StringKey(const std::string& file, const std::string& object, const json& node,
                      const char* key, std::string fallback) {
    // On a node that is not an object, find gives end(), so the caller gets the fallback there
    // too.
    auto found = node.find(key);
    if (found == node.end()) return fallback;
    if (!found->is_string())
        throw AssetException(file, object, key, "expected a string, found " + DescribeJson(*found));
    return found->get<std::string>();
}

// Only a pointer to the object and a reference to the context are kept, so both must outlive the
// reader. The base level and its path end of 0 stay for the reader's lifetime and give Leave
// something to return to.
JsonReader::JsonReader(const json& object, JsonReadContext& context) : _context(context) {
    _levels.push_back({&object, {}});
    _pathEnds.push_back(0);
}

void JsonReader::Read(Reflectable& target, const std::set<std::string, std::less<>>& reserved) {
    const json& node = *_levels.front().node;
    if (!node.is_object()) Fail({}, "expected an object, found " + DescribeJson(node));
    try {
        // The empty name enters the same node again with an unchanged path, so the top object's
        // keys are tracked and checked like those of a nested one.
        ReadFields({}, node, &target, nullptr, reserved);
    } catch (const AssetException& error) {
        // A type that checks its own fields knows the field but not the file.
        if (!error.file().empty()) throw;
        // Fills in the file, and the object name only where the type gave none; the field and the
        // problem pass on as they were.
        throw AssetException(_context.file,
                             error.objectName().empty() ? _context.objectName : error.objectName(),
                             error.field(), error.problem());
    }
}

void JsonReader::Enter(const json& node, std::string_view name, std::string_view segment) {
    // The base level is in the count but was not entered, so 256 nested levels pass, the one from
    // Read included, and the 257th fails. A record inside a list takes two: one for the element
    // and one for its fields.
    if (int(_levels.size()) > kMaxContentDepth)
        Fail(name, "the values nest deeper than " + std::to_string(kMaxContentDepth) + " levels");
    if (_path.empty() && segment.starts_with('.')) segment.remove_prefix(1);
    _path += segment;
    _pathEnds.push_back(_path.size());
    _levels.push_back({&node, {}});
}

void JsonReader::Leave() {
    _levels.pop_back();
    // The level's own end goes first, so the last one left is its parent's. With ends 0, 0, 11 for
    // "_modules[2]", dropping the 11 cuts the path back to empty.
    _pathEnds.pop_back();
    _path.resize(_pathEnds.back());
}

// Callers give either a target or a record and pass null for the other.
void JsonReader::ReadFields(std::string_view name, const json& node, Reflectable* target,
                            RecordSlot* record,
                            const std::set<std::string, std::less<>>& reserved) {
    Enter(node, name, name.empty() ? std::string() : "." + std::string(name));
    if (target) target->Reflect(*this);
    if (record) record->VisitFields(*this);
    // Must come after the visit, which fills the set of visited names, and before Leave, which
    // discards it.
    RejectUnknownKeys(reserved);
    Leave();
}

void JsonReader::RejectUnknownKeys(const std::set<std::string, std::less<>>& reserved) const {
    const Level& level = _levels.back();
    for (const auto& [key, value] : level.node->items())
        if (!level.visited.contains(key) && !reserved.contains(key)) Fail(key, "no such field");
}

const json* JsonReader::Find(std::string_view name) {
    Level& level = _levels.back();
    if (name.empty()) return level.node;
    // Noted before the lookup, so a name counts as known because Reflect asked for it. A field
    // that Reflect skips under some condition makes its key an unknown one.
    level.visited.emplace(name);
    auto found = level.node->find(name);
    return found == level.node->end() ? nullptr : &*found;
}

std::string JsonReader::PathOf(std::string_view name) const {
    if (name.empty()) return _path;
    if (_path.empty()) return std::string(name);
    return _path + "." + std::string(name);
}

void JsonReader::Fail(std::string_view name, const std::string& problem) const {
    throw AssetException(_context.file, _context.objectName, PathOf(name), problem);
}

void JsonReader::Bool(std::string_view name, bool& value) {
    const json* node = Find(name);
    if (!node) return;
    if (!node->is_boolean()) Fail(name, "expected true or false, found " + DescribeJson(*node));
    value = node->get<bool>();
}

void JsonReader::Integer(std::string_view name, std::int64_t& value, std::int64_t min,
                         std::int64_t max) {
    const json* node = Find(name);
    if (!node) return;
    std::int64_t number = 0;
    // Unsigned values count as integers here as well. One above max is kept out of this branch
    // because the signed read could wrap: 18446744073709551615 would arrive as -1 and might pass
    // the range check.
    if (node->is_number_integer() &&
        !(node->is_number_unsigned() &&
          node->get<std::uint64_t>() > static_cast<std::uint64_t>(max))) {
        number = node->get<std::int64_t>();
    } else if (node->is_number_float() && std::floor(node->get<double>()) == node->get<double>() &&
               std::abs(node->get<double>()) < 9.0e15) {
        // Whole numbers written as 3.0 or 1e3 are accepted. Below 9.0e15 a double holds whole
        // numbers exactly, so the cast loses nothing; 2.5 goes on to the error below.
        number = static_cast<std::int64_t>(node->get<double>());
    } else if (node->is_number()) {
        Fail(name, "expected an integer from " + std::to_string(min) + " to " +
                       std::to_string(max) + ", found " + node->dump());
    } else {
        Fail(name, "expected an integer, found " + DescribeJson(*node));
    }
    if (number < min || number > max)
        Fail(name, "expected an integer from " + std::to_string(min) + " to " +
                       std::to_string(max) + ", found " + std::to_string(number));
    // Assigned only after the range check, so a rejected number leaves the field as it was.
    value = number;
}

void JsonReader::Real(std::string_view name, double& value) {
    const json* node = Find(name);
    if (!node) return;
    // Integers pass too, so 3 is read as 3.0.
    if (!node->is_number()) Fail(name, "expected a number, found " + DescribeJson(*node));
    value = node->get<double>();
}

void JsonReader::String(std::string_view name, std::string& value) {
    const json* node = Find(name);
    if (!node) return;
    if (!node->is_string()) Fail(name, "expected a string, found " + DescribeJson(*node));
    value = node->get<std::string>();
}

void JsonReader::Floats(std::string_view name, std::span<float> values) {
    const json* node = Find(name);
    if (!node) return;
    if (!ReadNumbers(*node, values))
        Fail(name, "expected an array of " + std::to_string(values.size()) + " numbers, found " +
                       DescribeJson(*node));
}

void JsonReader::Ints(std::string_view name, std::span<int> values) {
    const json* node = Find(name);
    if (!node) return;
    if (!ReadNumbers(*node, values))
        Fail(name, "expected an array of " + std::to_string(values.size()) + " integers, found " +
                       DescribeJson(*node));
}

void JsonReader::Rotation(std::string_view name, Quaternion& value) {
    const json* node = Find(name);
    if (!node) return;
    if (!ReadRotation(*node, value))
        Fail(name,
             "expected Euler angles [x, y, z] in degrees or a quaternion [x, y, z, w], found " +
                 DescribeJson(*node));
}

void JsonReader::Colour(std::string_view name, Color& value) {
    const json* node = Find(name);
    if (!node) return;
    // A string is quoted in full in the message, so a mistyped colour code can be seen; other
    // values are only described.
    if (!ReadColour(*node, value))
        Fail(name, "expected a colour as [r, g, b], [r, g, b, a] or \"#RRGGBB[AA]\", found " +
                       (node->is_string() ? node->dump() : DescribeJson(*node)));
}

void JsonReader::Reference(std::string_view name, RefSlot& slot) {
    const json* node = Find(name);
    if (!node) return;
    // Null clears the reference, unlike a missing key, which leaves the field alone. It is settled
    // here, so the resolver need not handle it and null works even without one.
    if (node->is_null()) {
        slot.Set(nullptr);
        return;
    }
    if (!node->is_string())
        Fail(name, "expected a reference (\"#id\", a GUID or an asset path), found " +
                       DescribeJson(*node));
    if (!_context.resolveReference) Fail(name, "references cannot be used here");
    // The path is built now because it changes as the walk goes on, while the resolver may settle
    // the reference later.
    _context.resolveReference(*node, slot, PathOf(name));
}

void JsonReader::Record(std::string_view name, RecordSlot& record) {
    const json* node = Find(name);
    if (!node) return;
    if (!node->is_object()) Fail(name, "expected an object, found " + DescribeJson(*node));
    ReadFields(name, *node, nullptr, &record, {});
}

void JsonReader::List(std::string_view name, ListSlot& list) {
    const json* node = Find(name);
    if (!node) return;
    if (!node->is_array()) Fail(name, "expected an array, found " + DescribeJson(*node));
    // The list takes the array's length before any element is visited; an empty array asks for
    // size 0, while a missing key keeps the default elements.
    list.Resize(node->size());
    // An inner list has an empty name and adds just its index, so element 1 of the list at
    // "grid[0]" is "grid[0][1]".
    const std::string listSegment = name.empty() ? std::string() : "." + std::string(name);
    for (std::size_t i = 0; i < node->size(); ++i) {
        Enter((*node)[i], name, listSegment + "[" + std::to_string(i) + "]");
        list.VisitElement(*this, i);
        Leave();
    }
}

void JsonReader::Owned(std::string_view name, OwnedSlot& slot) {
    const json* node = Find(name);
    if (!node) return;
    if (node->is_null()) {
        slot.Set(nullptr);
        return;
    }
    // The order matters: the const lookup of "type" is only valid on an object that has that key.
    if (!node->is_object() || !node->contains("type") || !(*node)["type"].is_string())
        Fail(name, "expected an object with a \"type\", found " + DescribeJson(*node));
    std::string typeName = (*node)["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::FindByName(typeName);
    if (!type) Fail(name, "unknown type \"" + typeName + "\"");
    if (type->IsAbstract()) Fail(name, "type \"" + typeName + "\" is abstract");
    auto part = type->factory();
    if (!slot.Accepts(*part)) Fail(name, "type \"" + typeName + "\" cannot be used for this field");
    // Taken before the move, because part no longer holds the object once the slot has it.
    Reflectable& target = *part;
    slot.Set(std::move(part));
    // The object is already in its slot while its fields are read. "type" is reserved because it
    // chose the class and is not a field.
    ReadFields(name, *node, &target, nullptr, {"type"});
}

} // namespace engine
