#pragma once
// Marks a field of a bindable as one whose references binding re-points (when the bindable uses
// reflection binding). Written in the field's Reflect entry instead of r.Field:
//
//   void Reflect(engine::Reflector& r) override {
//       BindMemberAttribute::Field(r, "_value", _value);
//   }
//
// Every other reflector sees a plain field; the probe of BindingUtil collects the marked ones.
#include "engine/reflect/Reflector.h"
#include "korvane/MVVM/BindingUtil.h"

#include <string_view>

namespace korvane::MVVM {

// Visits a bindable's fields and keeps the references of the marked ones. It does not descend
// into records or lists: only the bindable's own fields are marked.
class BindMemberProbe final : public engine::Reflector {
public:
    MemberReferences references;

    bool Reading() const override { return false; }
    void Bool(std::string_view, bool&) override {}
    void Integer(std::string_view, std::int64_t&, std::int64_t, std::int64_t) override {}
    void Real(std::string_view, double&) override {}
    void String(std::string_view, std::string&) override {}
    void Floats(std::string_view, std::span<float>) override {}
    void Ints(std::string_view, std::span<int>) override {}
    void Rotation(std::string_view, engine::Quaternion&) override {}
    void Colour(std::string_view, engine::Color&) override {}
    void Reference(std::string_view, engine::RefSlot&) override {}
    void Record(std::string_view, engine::RecordSlot&) override {}
    void List(std::string_view, engine::ListSlot&) override {}
    void Owned(std::string_view, engine::OwnedSlot&) override {}
};

class BindMemberAttribute {
public:
    template <class T> static void Field(engine::Reflector& r, std::string_view name, T& value) {
        if (auto* probe = dynamic_cast<BindMemberProbe*>(&r)) {
            BindingUtil::Append(probe->references, name, value);
            return;
        }
        r.Field(name, value);
    }
};

} // namespace korvane::MVVM
