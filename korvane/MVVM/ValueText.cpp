/*
 * Turns a type-erased value into text by trying one concrete type after another until one matches.
 * Strings, floating-point numbers and bools are tested inline, while integers and object
 * references go through two templates whose return value says whether the type matched, so the
 * type name is written only when nothing did.
 */
#include "korvane/MVVM/ValueText.h"

#include "engine/core/NumberFormat.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "korvane/MVVM/IDynamicTextStringSelector.h"
#include "korvane/MVVM/MemberState.h"

#include <charconv>
#include <cstdint>
#include <memory>

namespace korvane::MVVM {

namespace {

template <class Integer> bool AppendInteger(std::string& out, const std::any& value) {
    const auto* number = std::any_cast<Integer>(&value);
    if (!number) return false;
    // An int64 needs at most 20 characters with its sign, as in -9223372036854775808, so 24 are
    // enough and the error result is not looked at.
    char text[24];
    out.append(text, std::to_chars(text, text + sizeof text, *number).ptr);
    return true;
}

template <class T> bool AppendObject(std::string& out, const std::any& value) {
    const auto* ref = std::any_cast<engine::Ref<T>>(&value);
    if (!ref) return false;
    if (T* object = ref->Get()) {
        if (const auto* selector = dynamic_cast<const IDynamicTextStringSelector*>(object))
            out += selector->GetTextApplicatorString();
        else
            out += object->ToString();
    }
    // True even when the object is gone: the type matched, so nothing is appended and the caller
    // must not go on to the type name.
    return true;
}

} // namespace

void AppendValueText(std::string& out, const std::any& value) {
    if (!value.has_value()) return;
    if (const auto* text = std::any_cast<std::string>(&value)) {
        out += *text;
    } else if (const auto* real = std::any_cast<double>(&value)) {
        engine::AppendGeneral(out, *real, 15);
    } else if (const auto* single = std::any_cast<float>(&value)) {
        // Seven digits hide the widening to double: at 15 digits 0.1f would show as
        // 0.100000001490116.
        engine::AppendGeneral(out, static_cast<double>(*single), 7);
    } else if (const auto* flag = std::any_cast<bool>(&value)) {
        out += *flag ? "True" : "False";
    } else if (const auto* selector =
                   std::any_cast<std::shared_ptr<IDynamicTextStringSelector>>(&value)) {
        if (*selector) out += (*selector)->GetTextApplicatorString();
    } else if (const auto* literal = std::any_cast<const char*>(&value)) {
        if (*literal) out += *literal;
    } else if (!AppendInteger<std::int32_t>(out, value) &&
               !AppendInteger<std::int64_t>(out, value) &&
               !AppendObject<engine::Component>(out, value) &&
               !AppendObject<engine::Object>(out, value)) {
        out += ValueTypeName(value.type());
    }
}

} // namespace korvane::MVVM
