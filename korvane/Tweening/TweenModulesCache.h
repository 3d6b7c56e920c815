#pragma once
// The module templates of one inline tween with the blackboard bindings of each, found once so
// that every run only copies the templates and fills them from the blackboard.
#include "korvane/Tweening/BaseTweenData.h"
#include "korvane/Tweening/BlackboardUsage.h"
#include "korvane/Tweening/TweenHandle.h"

#include <span>
#include <vector>

namespace korvane::Tweening {

class Blackboard;
class ITweenModule;
class InlineTween;
class TweenObject;

class TweenModulesCache {
public:
    struct ModuleUsage {
        // The template; owned by the inline tween the cache was built from.
        const ITweenModule* module = nullptr;
        std::vector<BlackboardUsage> blackboardUsages;
    };

    TweenModulesCache() = default;
    // A missing asset gives an empty cache.
    explicit TweenModulesCache(const TweenObject* tweenObject);
    explicit TweenModulesCache(const InlineTween& inlineTween);

    // One cache per element, disabled ones included, so that positions match.
    static std::vector<TweenModulesCache>
    FromSequence(std::span<const TweenObject* const> tweenObjects);
    static std::vector<TweenModulesCache> FromSequence(std::span<const InlineTween> inlineTweens);

    // A new tween (not pushed) with a pooled copy of every template, filled from the blackboard.
    TweenHandle CreateTween(const BaseTweenData& data, const Blackboard& blackboard) const;

    const std::vector<ModuleUsage>& Usages() const { return _usages; }

private:
    void Init(const InlineTween& inlineTween);

    std::vector<ModuleUsage> _usages;
};

} // namespace korvane::Tweening
