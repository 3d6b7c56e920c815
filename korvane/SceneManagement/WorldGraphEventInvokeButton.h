#pragma once
// A canvas button that asks the current level manager to reload, load the next, complete or load
// the previous level, and greys itself out (its group not interactable, at _disabledAlpha)
// while that is not possible: no current manager, a level or environment loading, or no next
// or previous level. The button and the group are required: each is added when missing.
//   { "type": "WorldGraphEventInvokeButton", "_type": 1, "_disabledAlpha": 0.5 }
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/ui/canvas/Button.h"
#include "engine/ui/canvas/CanvasGroup.h"

namespace korvane::SceneManagement {

class SceneHandle;
class WorldGraphManager;

class WorldGraphEventInvokeButton final : public engine::Component {
public:
    enum class Type { Reload = 0, LoadNext = 1, Complete = 2, LoadPrevious = 3 };

    Type _type = Type::Reload;
    float _disabledAlpha = 0.5f;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup; // found (or added) at creation

    // The click: without a current manager only logs; a _type outside the four is an
    // ArgumentOutOfRangeException.
    void Call();
    // Makes the group interactable and opaque exactly when the action is possible now.
    void UpdateState();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    void OnLevelBeforeLoad(WorldGraphManager&, SceneHandle*) { UpdateState(); }
    void OnLevelAfterLoad(WorldGraphManager&, SceneHandle*, engine::Scene) { UpdateState(); }
    [[noreturn]] void ThrowTypeOutOfRange() const;

    engine::Ref<engine::ui::Button> _button;
};

} // namespace korvane::SceneManagement
