/*
 * Builds and plays a sequence from inline tweens, a sequence asset or a list of tween assets. Init
 * caches the module templates of each element, and Elements reads the matching base data and
 * enabled flags at run time. ConstructTween joins the two by position, so both must walk the
 * source in the same order; Run_Internal then hooks up the events and pushes the result.
 */
#include "korvane/Tweening/TweenSequenceRunner.h"

#include "engine/core/Exception.h"
#include "korvane/KorvaneRegistration.h"
#include "korvane/Tweening/TweenSequence.h"

#include <fmt/format.h>

namespace korvane::Tweening {

void TweenSequenceRunner::Init() {
    _isInitialized = true;
    switch (_tweenSourceType) {
    case TweenSourceType::InlineTween:
        _tweenModuelsCache =
            TweenModulesCache::FromSequence(std::span<const InlineTween>(_inlineTweens));
        break;
    case TweenSourceType::SequenceObject:
        // A missing asset just empties the cache here; the exception comes from Elements when a
        // tween is built.
        _tweenModuelsCache = _tweenSequenceObject
                                 ? TweenModulesCache::FromSequence(std::span<const InlineTween>(
                                       _tweenSequenceObject->InlineTweens()))
                                 : std::vector<TweenModulesCache>{};
        break;
    case TweenSourceType::TweenObjects: {
        std::vector<const TweenObject*> objects;
        // Missing assets go in as null to keep their place, so later caches still line up with
        // their elements.
        for (const auto& object : _tweenObjects) objects.push_back(object.Get());
        _tweenModuelsCache =
            TweenModulesCache::FromSequence(std::span<const TweenObject* const>(objects));
        break;
    }
    default:
        _tweenModuelsCache.clear();
        break;
    }
}

// The elements point at base data held by the runner or its assets, so use them before those lists
// change.
std::vector<TweenSequenceRunner::Element> TweenSequenceRunner::Elements() const {
    std::vector<Element> elements;
    const std::vector<InlineTween>* inlineTweens = nullptr;
    switch (_tweenSourceType) {
    case TweenSourceType::InlineTween:
        inlineTweens = &_inlineTweens;
        break;
    case TweenSourceType::SequenceObject:
        if (!_tweenSequenceObject)
            throw engine::InvalidOperationException(
                fmt::format("TweenSequenceRunner {}: no sequence asset is set", ToString()));
        inlineTweens = &_tweenSequenceObject->InlineTweens();
        break;
    case TweenSourceType::TweenObjects:
        for (const auto& object : _tweenObjects) {
            // Thrown even if the other assets are present, because a missing one has no base data
            // or enabled flag to read.
            if (!object)
                throw engine::InvalidOperationException(
                    fmt::format("TweenSequenceRunner {}: a tween asset of the sequence is missing",
                                ToString()));
            elements.push_back({&object->GetInlineTween().BaseData(),
                                object->GetInlineTween().EnabledInSequence()});
        }
        return elements;
    default:
        throw engine::ArgumentOutOfRangeException(
            fmt::format("TweenSequenceRunner {}: unknown tween source {}", ToString(),
                        static_cast<int>(_tweenSourceType)),
            "_tweenSourceType");
    }
    for (const InlineTween& tween : *inlineTweens)
        elements.push_back({&tween.BaseData(), tween.EnabledInSequence()});
    return elements;
}

TweenSequenceHandle TweenSequenceRunner::ConstructTween() {
    // Must run first: it throws for a missing sequence asset, which the mode lookup below
    // dereferences unchecked, and does so before a sequence is taken from the pool.
    std::vector<Element> elements = Elements();
    SequenceMode mode = _tweenSourceType == TweenSourceType::SequenceObject
                            ? _tweenSequenceObject->GetSequenceMode()
                            : _sequenceMode;
    TweenSequenceHandle sequence = TweenSequence::Create(mode);
    // The lists can differ in length if the source changed after Init; the surplus is left out.
    // With three caches and a fourth tween added later, only indices 0 to 2 are built.
    for (std::size_t i = 0; i < elements.size() && i < _tweenModuelsCache.size(); ++i) {
        // Skipping by index keeps the pairing: with on, off, on, caches 0 and 2 become tweens 0
        // and 1 of the sequence.
        if (!elements[i].enabled) continue;
        TweenHandle tween =
            _tweenModuelsCache[i].CreateTween(*elements[i].baseData, GetBlackboard());
        // Append takes the strong reference from the local handle, so the tween outlives this
        // iteration.
        sequence.Append(tween);
    }
    return sequence;
}

void TweenSequenceRunner::Run_Internal() {
    _tweenSequenceHandle = ConstructTween();
    if (TweenSequence* sequence = _tweenSequenceHandle.GetValue()) {
        Subscribe(*sequence);
        engine::Ref<TweenSequenceRunner> self(this);
        sequence->PauseChanged().Add([self](ITween& paused, bool) {
            if (self) self->RaisePauseChanged(paused);
        });
    }
    // If no element is enabled the sequence is empty, and TweenSequence::Push throws for that.
    _tweenSequenceHandle.Push(GetUpdateType());
    RaisePlayed(_tweenSequenceHandle.Value());
}

// The caches and the handle are left out, as Init and Run_Internal rebuild them.
void TweenSequenceRunner::Reflect(engine::Reflector& r) {
    TweenRunnerBase::Reflect(r);
    r.Field("_tweenSourceType", _tweenSourceType);
    r.Field("_tweenSequenceObject", _tweenSequenceObject);
    r.Field("_tweenObjects", _tweenObjects);
    r.Field("_inlineTweens", _inlineTweens);
    r.Field("_sequenceMode", _sequenceMode);
}

} // namespace korvane::Tweening

KORVANE_REGISTER_TYPE(korvane::Tweening::TweenSequenceRunner, korvane::Tweening::TweenRunnerBase,
                      Tweening);
