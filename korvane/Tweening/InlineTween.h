#pragma once
// A tween described as data: base settings plus module templates, each kept with its concrete
// type (written with its registered "type" in JSON). Runners copy the templates for every run.
#include "engine/reflect/Reflector.h"
#include "korvane/Tweening/BaseTweenData.h"
#include "korvane/Tweening/ITweenModule.h"

#include <memory>
#include <vector>

namespace korvane::Tweening {

class InlineTween {
public:
    // Base data only: no modules and not enabled in sequences.
    explicit InlineTween(BaseTweenData baseData = BaseTweenData::Default())
        : _baseData(std::move(baseData)) {}
    // Copies the base data and each module (Copy()), enabled.
    InlineTween(const InlineTween& other);
    InlineTween& operator=(const InlineTween& other);
    InlineTween(InlineTween&&) noexcept = default;
    InlineTween& operator=(InlineTween&&) noexcept = default;

    // Default base data, no modules, enabled.
    static InlineTween Default();
    static std::vector<InlineTween> DefaultArray();
    static std::vector<const InlineTween*> GetEnabled(std::span<const InlineTween> tweens);

    const BaseTweenData& BaseData() const { return _baseData; }
    const std::vector<std::unique_ptr<ITweenModule>>& Modules() const { return _tweenModules; }
    bool EnabledInSequence() const { return _enabledInSequence; }

    InlineTween& SetEnabledInSequence(bool enabled) {
        _enabledInSequence = enabled;
        return *this;
    }
    // The template is copied into the tween (Copy()), so the caller keeps its module.
    InlineTween& AddModule(const ITweenModule& module);

    void Reflect(engine::Reflector& r);

private:
    bool _enabledInSequence = false;
    BaseTweenData _baseData;
    std::vector<std::unique_ptr<ITweenModule>> _tweenModules;
};

} // namespace korvane::Tweening
