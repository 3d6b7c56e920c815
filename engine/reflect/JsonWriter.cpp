/*
 * Builds a JSON tree from the fields that an object lists through Reflect(). The top of _stack
 * points at the value being filled, and Put() stores each field there. Nested kinds push a local
 * value, let the fields visit this writer again, pop it, and then store the finished value in the
 * parent. Pushes and pops must therefore stay paired.
 */
#include "engine/reflect/JsonWriter.h"

#include "engine/core/Exception.h"
#include "engine/reflect/JsonValues.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

using nlohmann::json;

JsonWriter::JsonWriter(ReferenceWriter writeReference)
    : _writeReference(std::move(writeReference)) {}

json JsonWriter::Write(Reflectable& source) {
    json result = json::object();
    _stack.push_back(&result);
    source.Reflect(*this);
    _stack.pop_back();
    return result;
}

// Needs a non-empty stack, so fields can be visited only during Write(). An empty name marks a
// list element and replaces the whole current value instead of adding a key.
void JsonWriter::Put(std::string_view name, json value) {
    json& current = *_stack.back();
    if (name.empty())
        current = std::move(value);
    else
        current[std::string(name)] = std::move(value);
}

void JsonWriter::Bool(std::string_view name, bool& value) { Put(name, value); }
void JsonWriter::Integer(std::string_view name, std::int64_t& value, std::int64_t, std::int64_t) {
    Put(name, value);
}
void JsonWriter::Real(std::string_view name, double& value) { Put(name, value); }
void JsonWriter::String(std::string_view name, std::string& value) { Put(name, value); }
void JsonWriter::Floats(std::string_view name, std::span<float> values) {
    Put(name, WriteNumbers(values));
}
void JsonWriter::Ints(std::string_view name, std::span<int> values) {
    Put(name, WriteNumbers(values));
}
void JsonWriter::Rotation(std::string_view name, Quaternion& value) {
    Put(name, WriteRotation(value));
}
void JsonWriter::Colour(std::string_view name, Color& value) { Put(name, WriteColour(value)); }

void JsonWriter::Reference(std::string_view name, RefSlot& slot) {
    const Object* target = slot.Get();
    // An empty reference becomes null without calling the caller's function, which therefore
    // always gets a real object.
    Put(name, target ? _writeReference(*target) : json(nullptr));
}

void JsonWriter::Record(std::string_view name, RecordSlot& record) {
    json value = json::object();
    _stack.push_back(&value);
    record.VisitFields(*this);
    // Popped before Put(), or the record would be stored inside itself rather than in its parent.
    _stack.pop_back();
    Put(name, std::move(value));
}

void JsonWriter::List(std::string_view name, ListSlot& list) {
    json value = json::array();
    for (std::size_t i = 0; i < list.Size(); ++i) {
        // Starts as null and is replaced by the element's nameless visit: for the list {4, 7},
        // Put() turns it into 4, then a new one into 7.
        json element;
        _stack.push_back(&element);
        list.VisitElement(*this, i);
        _stack.pop_back();
        value.push_back(std::move(element));
    }
    Put(name, std::move(value));
}

void JsonWriter::Owned(std::string_view name, OwnedSlot& slot) {
    Reflectable* part = slot.Get();
    if (!part) {
        Put(name, nullptr);
        return;
    }
    // Looked up by the part's concrete type, since the field knows only its base.
    const TypeInfo* type = TypeRegistry::FindFor(*part);
    if (!type)
        throw InvalidOperationException("Cannot write the field " + std::string(name) +
                                        ": its type is not registered.");
    json value = json::object();
    // The part's own fields join this same object, so none of them may be named "type".
    value["type"] = type->name;
    _stack.push_back(&value);
    part->Reflect(*this);
    _stack.pop_back();
    Put(name, std::move(value));
}

} // namespace engine
