/*
 * Prepares the modules of a tween definition once, so that many tweens can be created from it.
 * Init pairs each module with the blackboard usages of its type; CreateTween copies the modules,
 * applies the blackboard to the copies and adds them to a new tween. The cache does not own the
 * definition's modules, so they must outlive it.
 */
#include "korvane/Tweening/TweenModulesCache.h"

#include "korvane/Tweening/Blackboard.h"
#include "korvane/Tweening/InlineTween.h"
#include "korvane/Tweening/Tween.h"
#include "korvane/Tweening/TweenObject.h"

namespace korvane::Tweening {

TweenModulesCache::TweenModulesCache(const TweenObject* tweenObject) {
    // A null object leaves the cache empty, and CreateTween then returns a tween with no modules
    // added.
    if (tweenObject != nullptr) Init(tweenObject->GetInlineTween());
}

TweenModulesCache::TweenModulesCache(const InlineTween& inlineTween) { Init(inlineTween); }

void TweenModulesCache::Init(const InlineTween& inlineTween) {
    _usages.clear();
    for (const auto& module : inlineTween.Modules()) {
        if (!module) continue;
        // Bound first: Clang warns about typeid of an expression it must evaluate.
        const auto& instance = *module;
        // Through a reference to a polymorphic object, typeid gives the module's dynamic type, so
        // the usages are those of the concrete module.
        _usages.push_back({module.get(), Blackboard::GetUsages(typeid(instance))});
    }
}

std::vector<TweenModulesCache>
TweenModulesCache::FromSequence(std::span<const TweenObject* const> tweenObjects) {
    std::vector<TweenModulesCache> caches;
    caches.reserve(tweenObjects.size());
    // Null entries get an empty cache too, so index i of the result still matches index i of the
    // input.
    for (const TweenObject* tweenObject : tweenObjects) caches.emplace_back(tweenObject);
    return caches;
}

std::vector<TweenModulesCache>
TweenModulesCache::FromSequence(std::span<const InlineTween> inlineTweens) {
    std::vector<TweenModulesCache> caches;
    caches.reserve(inlineTweens.size());
    for (const InlineTween& inlineTween : inlineTweens) caches.emplace_back(inlineTween);
    return caches;
}

TweenHandle TweenModulesCache::CreateTween(const BaseTweenData& data,
                                           const Blackboard& blackboard) const {
    TweenHandle handle = Tween::Create(data);
    for (const ModuleUsage& usage : _usages) {
        // Values are applied to a copy, so the definition is not overwritten and each call can
        // bring a different blackboard.
        ModulePtr module = usage.module->CopyPooled();
        for (const BlackboardUsage& binding : usage.blackboardUsages)
            blackboard.Apply(binding, *module);
        handle.AddModule(std::move(module));
    }
    // Not pushed yet: the caller can go on configuring the tween and decides when to push it.
    return handle;
}

} // namespace korvane::Tweening
