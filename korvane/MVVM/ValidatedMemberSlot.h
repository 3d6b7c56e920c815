#pragma once
// How a typed member reference lists its target field to reflectors: any member asset is taken
// from the data, then checked with a FieldsValidation validator, so a member of the wrong kind or
// value type is logged and dropped instead of failing the whole load.
#include "engine/reflect/Reflector.h"
#include "korvane/MVVM/DataModelMember.h"
#include "korvane/MVVM/FieldsValidation.h"

#include <memory>
#include <string_view>

namespace korvane::MVVM {

template <class M> class ValidatedMemberSlot final : public engine::RefSlot {
public:
    ValidatedMemberSlot(engine::Ref<M>& field, const std::type_info& targetType,
                        FieldsValidation::Validator validator)
        : _field(field), _targetType(targetType), _validator(validator) {}

    // Lists the field to the reflector (after giving it the chance to intercept it).
    static void Reflect(engine::Reflector& r, std::string_view name, engine::Ref<M>& field,
                        const std::type_info& targetType, FieldsValidation::Validator validator) {
        if (r.Intercept(name, &field, typeid(field))) return;
        ValidatedMemberSlot slot(field, targetType, validator);
        r.Reference(name, slot);
    }

    const std::type_info& TargetType() const override { return typeid(M); }
    engine::Object* Get() const override { return _field.Get(); }
    bool Accepts(const engine::Object* object) const override {
        return !object || dynamic_cast<const DataModelMember*>(object);
    }
    // Something that is no member at all is refused (the loader reports it); a member that fails
    // validation is accepted and dropped.
    bool Set(engine::Object* object) override {
        if (!object) {
            _field.Reset();
            return true;
        }
        if (!dynamic_cast<DataModelMember*>(object)) return false;
        auto* typed = dynamic_cast<M*>(object);
        if (!typed || !_validator(object, _targetType)) {
            FieldsValidation::LogInvalid(*object, _targetType);
            _field.Reset();
            return true;
        }
        _field = engine::Ref<M>(typed);
        return true;
    }
    std::unique_ptr<engine::RefSlot> Clone() const override {
        return std::make_unique<ValidatedMemberSlot>(_field, _targetType, _validator);
    }

private:
    engine::Ref<M>& _field;
    const std::type_info& _targetType;
    FieldsValidation::Validator _validator;
};

} // namespace korvane::MVVM
