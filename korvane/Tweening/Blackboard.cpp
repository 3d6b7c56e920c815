/*
 * Moves values from named blackboard slots into module fields through reflection, so neither side
 * knows the other's members. GetUsages turns the bindings registered for a module type into
 * usages, dropping those whose slot does not exist, and Apply carries out one usage on one module.
 * FieldProbe does the lookup on both sides by letting Reflect run and catching the field with the
 * wanted name. The slot list comes from the same Reflect, which keeps names and indexes in step
 * with it.
 */
#include "korvane/Tweening/Blackboard.h"

#include "engine/core/Log.h"
#include "engine/loop/StartupHooks.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/FieldAccess.h"
#include "engine/reflect/MathReflection.h"
#include "engine/reflect/ProbingReflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "korvane/Core/Path.h"
#include "korvane/Tweening/ITweenModule.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>

namespace korvane::Tweening {

namespace {

// Finds one field by name: its address and type, and for a reference field a slot to set it by.
class FieldProbe final : public engine::ProbingReflector {
public:
    explicit FieldProbe(std::string_view name) : _name(name) {}

    // These stay null until the name is met, and a null type is how Apply tells that a field was
    // not found. The address points into the reflected object, so it is good only while that
    // object lives.
    void* field = nullptr;
    const std::type_info* type = nullptr;
    std::unique_ptr<engine::RefSlot> reference;
    std::vector<std::string>* names = nullptr;

    bool Intercept(std::string_view name, void* value, const std::type_info& valueType) override {
        // Recorded before the name check, so a probe with a list collects every field and not just
        // the one it looks for.
        if (names != nullptr) names->emplace_back(name);
        // The test on type keeps the first match if a name comes up twice.
        if (name != _name || type != nullptr) return true;
        field = value;
        type = &valueType;
        return false; // let a reference reach Reference() so that its slot can be kept
    }
    // Reached only for the field that Intercept let through. The slot is cloned because it is
    // needed after Reflect has returned.
    void Reference(std::string_view, engine::RefSlot& slot) override { reference = slot.Clone(); }

private:
    std::string_view _name;
};

template <class T> bool CopyAs(const FieldProbe& from, FieldProbe& to) {
    // Both types must be exactly T, as the casts below rely on it. Nothing is converted: an int
    // slot does not fill a float field.
    if (*from.type != typeid(T) || *to.type != typeid(T)) return false;
    *static_cast<T*>(to.field) = *static_cast<const T*>(from.field);
    return true;
}

// The value kinds the slots have; references are set through their slots instead.
bool CopyValue(const FieldProbe& from, FieldProbe& to) {
    return CopyAs<std::int32_t>(from, to) || CopyAs<std::string>(from, to) ||
           CopyAs<SpaceMode>(from, to) || CopyAs<engine::Vector3>(from, to) ||
           CopyAs<float>(from, to) || CopyAs<engine::Color>(from, to) ||
           CopyAs<engine::Gradient>(from, to) || CopyAs<bool>(from, to);
}

std::string TypeName(const std::type_info& type) {
    const engine::TypeInfo* info = engine::TypeRegistry::Find(type);
    return info != nullptr ? info->fullName : type.name();
}

} // namespace

void Blackboard::Reflect(engine::Reflector& r) {
    // The order of these calls sets the slot indexes: anyObject1 is 0, rendererTarget is 7 and
    // path is 8. Bindings refer to the slots by these names, so a renamed one makes its bindings
    // fail with a logged error.
    r.Field("anyObject1", anyObject1);
    r.Field("anyObject2", anyObject2);
    r.Field("anyObject3", anyObject3);
    r.Field("anyObject4", anyObject4);
    r.Field("link", link);
    r.Field("transformTarget", transformTarget);
    r.Field("rigidbodyTarget", rigidbodyTarget);
    r.Field("rendererTarget", rendererTarget);
    r.Field("path", path);
    r.Field("materialIndex", materialIndex);
    r.Field("propertyPath", propertyPath);
    r.Field("space", space);
    r.Field("scale", scale);
    r.Field("alpha", alpha);
    r.Field("position", position);
    r.Field("color", color);
    r.Field("gradient", gradient);
    r.Field("useSlerp", useSlerp);
    r.Field("eulerAngles", eulerAngles);
    r.Field("positionSource", positionSource);
    r.Field("rotationSource", rotationSource);
}

std::span<const std::string> Blackboard::BlackboardFields() {
    static const std::vector<std::string> fields = [] {
        std::vector<std::string> names;
        // A throwaway instance is enough, since only the field names are kept.
        Blackboard blackboard;
        FieldProbe probe("");
        probe.names = &names;
        blackboard.Reflect(probe);
        return names;
    }();
    return fields;
}

// Fills the static list at startup, so later callers find it ready.
void Blackboard::CacheFields() { BlackboardFields(); }

ENGINE_STARTUP_HOOK(AfterAssembliesLoaded, Blackboard::CacheFields);

std::vector<BlackboardUsage> Blackboard::GetUsages(const std::type_info& type) {
    std::vector<BlackboardUsage> usages;
    const engine::TypeInfo* info = engine::TypeRegistry::Find(type);
    const BlackboardBindings* bindings =
        info != nullptr ? info->GetAttribute<BlackboardBindings>() : nullptr;
    // An unregistered type and a type without bindings both give an empty list, with no error.
    if (bindings == nullptr) return usages;
    std::span<const std::string> fields = BlackboardFields();
    for (const BindBlackboardFieldAttribute& binding : bindings->fields) {
        auto slot = std::find(fields.begin(), fields.end(), binding.FieldPath);
        if (slot == fields.end()) {
            engine::Log::Error(fmt::format(
                "Field {0} in type {1} refrencing non-existing blackboard field \"{2}\"",
                binding.field, info->fullName, binding.FieldPath));
            continue;
        }
        // The index counts from the start of the slot list, so a binding to rendererTarget gets 7.
        usages.push_back({binding, *slot, binding.field, int(slot - fields.begin())});
    }
    return usages;
}

std::vector<BlackboardUsage> Blackboard::GetUsages(std::span<const std::type_info* const> types) {
    std::vector<BlackboardUsage> usages;
    for (const std::type_info* type : types) {
        std::vector<BlackboardUsage> own = GetUsages(*type);
        // Keeps the order of the types and does not merge: a type listed twice contributes its
        // usages twice.
        usages.insert(usages.end(), own.begin(), own.end());
    }
    return usages;
}

std::vector<BlackboardUsage> Blackboard::GetOnlyVisibleUsages(ITweenModule& from) {
    std::vector<BlackboardUsage> visible;
    // typeid on the reference gives the module's actual class, whose registration holds the
    // bindings.
    for (BlackboardUsage& usage : GetUsages(typeid(from))) {
        if (!usage.attribute.DisplayIf.empty()) {
            const bool* shown = engine::FindField<bool>(from, usage.attribute.DisplayIf);
            // A DisplayIf that names no boolean field hides the usage just as a false one does.
            if (shown == nullptr || !*shown) continue;
        }
        visible.push_back(std::move(usage));
    }
    return visible;
}

std::vector<engine::Object*> Blackboard::GetUndoObjects(const Blackboard& blackboard) {
    std::vector<engine::Object*> objects;
    for (engine::Object* object : {static_cast<engine::Object*>(blackboard.transformTarget.Get()),
                                   static_cast<engine::Object*>(blackboard.rigidbodyTarget.Get()),
                                   static_cast<engine::Object*>(blackboard.rendererTarget.Get())})
        if (object != nullptr) objects.push_back(object);
    return objects;
}

void Blackboard::Apply(const BlackboardUsage& usage, ITweenModule& module) const {
    FieldProbe slot(usage.blackboardField);
    // Reflect is not const because a reflector may write to the fields; this probe only notes
    // where the slot is, so the blackboard stays unchanged.
    const_cast<Blackboard&>(*this).Reflect(slot);
    FieldProbe target(usage.targetField);
    module.Reflect(target);
    if (slot.type == nullptr || target.type == nullptr) {
        engine::Log::Error(
            fmt::format("Field {0} in type {1} refrencing non-existing blackboard field \"{2}\"",
                        usage.targetField, TypeName(typeid(module)), usage.blackboardField));
        return;
    }
    // References are set through their slots, which can refuse an object of the wrong type. A
    // refusal falls through to the error at the end, as does a pair of differing kinds, such as
    // the float alpha bound to a bool field.
    if (slot.reference && target.reference) {
        engine::Object* value = slot.reference->Get();
        if (target.reference->Set(value)) return;
    } else if (CopyValue(slot, target)) {
        return;
    }
    engine::Log::Error(fmt::format("Field {0} in type {1} cannot take blackboard field \"{2}\"",
                                   usage.targetField, TypeName(typeid(module)),
                                   usage.blackboardField));
}

} // namespace korvane::Tweening
