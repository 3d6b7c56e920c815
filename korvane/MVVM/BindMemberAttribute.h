#pragma once
// Marks a field of a bindable as one whose references binding re-points (when the bindable uses
// reflection binding). Written in the field's Reflect entry instead of r.Field:
//
//   void Reflect(engine::Reflector& r) override {
//       BindMemberAttribute::Field(r, "_value", _value);
//   }
//
// Every other reflector sees a plain field; the probe of BindingUtil collects the marked ones.
#include "engine/reflect/ProbingReflector.h"
#include "engine/reflect/Reflector.h"
#include "korvane/MVVM/BindingUtil.h"

#include <string_view>

namespace korvane::MVVM {

// Visits a bindable's fields and keeps the references of the marked ones. It does not descend
// into records or lists: only the bindable's own fields are marked.
class BindMemberProbe final : public engine::ProbingReflector {
public:
    MemberReferences references;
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
