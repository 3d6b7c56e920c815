#pragma once
// Keeps an object out of one platform's build: when enabled, the object is deactivated if
// _andorid is set and stays active otherwise. The game plays as it does on Android on every
// platform this engine builds for, so _ios and _ignoreInEdtior change nothing here.
#include "engine/scene/Component.h"

namespace game {

class DisableAtPlatform final : public engine::Component {
public:
    bool _ignoreInEdtior = true;
    bool _andorid = false;
    bool _ios = false;

    // Sets the object's activity from the flags; called when enabled and after the flags change.
    void Apply();

    void Reflect(engine::Reflector& r) override;

protected:
    void OnEnable() override { Apply(); }
};

} // namespace game
