#pragma once
// Shows how many batteries a station still needs. Several stations may share one counter: it
// keeps the smallest requirement any of them set, and every seated battery lowers it by one.
// The damage runner plays on each change that leaves batteries to go, the remove runner when the
// count reaches 0.
#include "engine/core/Ref.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Component.h"
#include "korvane/Tweening/TweenRunnerBase.h"

#include <cstdint>

namespace game {

class SimpleMinHpCounter final : public engine::Component {
public:
    engine::Ref<engine::TextMesh> _text;
    engine::Ref<korvane::Tweening::TweenRunnerBase> _damageTween;
    engine::Ref<korvane::Tweening::TweenRunnerBase> _removeTween;
    bool _isInstalled = false;
    std::int32_t _hp = 0;

    // Ignored once installed unless hp is below the current value.
    void TrySetHp(std::int32_t hp);
    void Damage();

    void Reflect(engine::Reflector& r) override;

private:
    void ShowHp();
};

} // namespace game
