#pragma once
// The base of reflectors that only look at fields (their names, addresses and static types
// through Intercept) and never read or write a value: field lookup by name, blackboard binding,
// save-field discovery.
#include "engine/reflect/Reflector.h"

namespace engine {

class ProbingReflector : public Reflector {
public:
    bool Reading() const override { return false; }
    void Bool(std::string_view, bool&) override {}
    void Integer(std::string_view, std::int64_t&, std::int64_t, std::int64_t) override {}
    void Real(std::string_view, double&) override {}
    void String(std::string_view, std::string&) override {}
    void Floats(std::string_view, std::span<float>) override {}
    void Ints(std::string_view, std::span<int>) override {}
    void Rotation(std::string_view, Quaternion&) override {}
    void Colour(std::string_view, Color&) override {}
    void Reference(std::string_view, RefSlot&) override {}
    void Record(std::string_view, RecordSlot&) override {}
    void List(std::string_view, ListSlot&) override {}
    void Owned(std::string_view, OwnedSlot&) override {}
};

} // namespace engine
