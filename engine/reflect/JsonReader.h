#pragma once
// Loads reflected fields from a JSON object. Fields missing from the JSON keep their defaults; a
// key that names no field, or a value of the wrong kind, is an AssetException naming the file,
// the object and the field path ("_modules[2].duration"). References are handed to the caller's
// resolver, which may settle them at once or after every object of the file exists.
#include "engine/reflect/Reflector.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace engine {

struct JsonReadContext {
    std::string file;
    std::string objectName;
    // Settles one reference field. The value is the JSON text of the reference (never null);
    // fieldPath is for error messages. Throwing an AssetException reports a broken reference.
    std::function<void(const nlohmann::json& value, RefSlot& slot, const std::string& fieldPath)>
        resolveReference;
};

class JsonReader final : public Reflector {
public:
    JsonReader(const nlohmann::json& object, JsonReadContext& context);

    // Reads target's fields from the object. Keys listed in reserved belong to the container
    // format (type, id, children...) and are not fields.
    void Read(Reflectable& target, const std::set<std::string, std::less<>>& reserved = {});

    bool Reading() const override { return true; }
    void Bool(std::string_view name, bool& value) override;
    void Integer(std::string_view name, std::int64_t& value, std::int64_t min,
                 std::int64_t max) override;
    void Real(std::string_view name, double& value) override;
    void String(std::string_view name, std::string& value) override;
    void Floats(std::string_view name, std::span<float> values) override;
    void Ints(std::string_view name, std::span<int> values) override;
    void Rotation(std::string_view name, Quaternion& value) override;
    void Colour(std::string_view name, Color& value) override;
    void Reference(std::string_view name, RefSlot& slot) override;
    void Record(std::string_view name, RecordSlot& record) override;
    void List(std::string_view name, ListSlot& list) override;
    void Owned(std::string_view name, OwnedSlot& slot) override;

private:
    struct Level {
        const nlohmann::json* node;
        std::set<std::string, std::less<>> visited;
    };

    // The value for a field of the current object, or the current value itself for an element
    // (empty name); nullptr when the object has no such key.
    const nlohmann::json* Find(std::string_view name);
    std::string PathOf(std::string_view name) const;
    [[noreturn]] void Fail(std::string_view name, const std::string& problem) const;
    // Enters a value one level down; segment is ".name" or "[index]" (a leading "." is dropped
    // at the top). Fails past kMaxContentDepth levels.
    void Enter(const nlohmann::json& node, std::string_view name, std::string_view segment);
    void Leave();
    void ReadFields(std::string_view name, const nlohmann::json& node, Reflectable* target,
                    RecordSlot* record, const std::set<std::string, std::less<>>& reserved);
    void RejectUnknownKeys(const std::set<std::string, std::less<>>& reserved) const;

    JsonReadContext& _context;
    std::vector<Level> _levels;
    // The field path of the innermost level, and where each level's path ends in it: one buffer
    // that grows and shrinks with the walk, so deep content costs linear time.
    std::string _path;
    std::vector<std::size_t> _pathEnds;
};

// "a JSON array of 3 numbers" style descriptions for messages.
std::string DescribeJson(const nlohmann::json& value);

// A string key of a container format's object (a type name, an id, a name): the fallback when the
// key is absent, an AssetException naming file, object and key when it is not a string.
std::string StringKey(const std::string& file, const std::string& object,
                      const nlohmann::json& node, const char* key, std::string fallback);

} // namespace engine
