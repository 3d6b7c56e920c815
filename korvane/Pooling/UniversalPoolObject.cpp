/*
 * Runs a pool whose component type is known only from data. Loading resolves the stored type and
 * swaps the template for a matching component; Init does both again, then builds the pool under a
 * new parent. Get and Release first pass through CheckRequested, which follows the registered
 * bases from the requested type towards the target.
 */
#include "korvane/Pooling/UniversalPoolObject.h"

#include "engine/core/Exception.h"
#include "engine/scene/GameObject.h"
#include "korvane/KorvaneRegistration.h"

#include <fmt/format.h>

namespace korvane::Pooling {

void UniversalPoolObject::Init() {
    if (!_elementTemplate) ThrowTemplateMissing();
    _targetType = _serializedTargetType.Get();
    if (!_targetType)
        throw engine::InvalidOperationException(
            fmt::format("Pool target type not found. Serialized type data: {0}",
                        _serializedTargetType.ToString()));
    // Done again here because the template or type may have been set since loading, as for an
    // asset filled in by code.
    TakeTemplateOfTargetType();
    engine::Component& source = *_elementTemplate;
    if (_pool) _pool->Clear(); // initialised again: the old pool's parked instances go
    _pool = std::make_unique<ComponentPool<>>(source, &PoolParentProvider::GetParent(source.name()),
                                              _config);
}

void UniversalPoolObject::OnAfterDeserialize() {
    // An unresolved type gives null here without an error; Init is what throws for it.
    _targetType = _serializedTargetType.Get();
    TakeTemplateOfTargetType();
}

void UniversalPoolObject::TakeTemplateOfTargetType() {
    engine::Component* current = _elementTemplate.Get();
    if (!current || !_targetType) return;
    auto isTarget = [this](const engine::Component& component) {
        return IsTargetOrDerived(engine::TypeRegistry::FindFor(component), _targetType);
    };
    // A template that already fits is kept, so on an object with several matching components the
    // referenced one wins over the first.
    if (isTarget(*current)) return;
    engine::GameObject& object = current->gameObject();
    // Takes the first match in component order. Without one the template stays as it was.
    for (std::size_t i = 0; i < object.componentCount(); ++i)
        if (isTarget(object.GetComponentAt(i))) {
            _elementTemplate = engine::Ref<engine::Component>(object.GetComponentAt(i));
            return;
        }
}

void UniversalPoolObject::CheckRequested(const engine::TypeInfo* requested,
                                         const std::string& spelled) const {
    // Only the target or something below it passes: if B derives from A and the target is B,
    // asking for A throws.
    if (IsTargetOrDerived(requested, _targetType)) return;
    throw engine::InvalidOperationException(
        fmt::format("Invalid requested type {0}. Pool target type is {1}.",
                    requested ? requested->fullName : spelled,
                    _targetType ? _targetType->fullName : _serializedTargetType.ToString()));
}

bool UniversalPoolObject::IsTargetOrDerived(const engine::TypeInfo* type,
                                            const engine::TypeInfo* target) {
    if (!target) return false;
    // Starts at the type itself, so equal types match; a null type skips the loop and gives false.
    for (const engine::TypeInfo* current = type; current; current = current->Base())
        if (current == target) return true;
    return false;
}

void UniversalPoolObject::Reflect(engine::Reflector& r) {
    r.Field("_serializedTargetType", _serializedTargetType);
    r.Field("_elementTemplate", _elementTemplate);
    r.Field("_config", _config);
}

} // namespace korvane::Pooling

KORVANE_REGISTER_TYPE(korvane::Pooling::UniversalPoolObject, korvane::Pooling::PoolObject<>,
                      Pooling);
