#pragma once
// Writes reflected fields into a JSON object: the inverse of JsonReader. References are written by
// the caller's function (an asset path, a local id, or an id meaningful only to a template copy).
#include "engine/reflect/Reflector.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <vector>

namespace engine {

class JsonWriter final : public Reflector {
public:
    using ReferenceWriter = std::function<nlohmann::json(const Object& target)>;

    explicit JsonWriter(ReferenceWriter writeReference);

    nlohmann::json Write(Reflectable& source);

    bool Reading() const override { return false; }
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
    // Puts a value under the name in the current object, or as the current element.
    void Put(std::string_view name, nlohmann::json value);

    ReferenceWriter _writeReference;
    std::vector<nlohmann::json*> _stack;
};

} // namespace engine
