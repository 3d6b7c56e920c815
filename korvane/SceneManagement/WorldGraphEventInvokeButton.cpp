/*
 * Connects a canvas button to the level manager in both directions. A click runs Call, which picks
 * a static WorldGraphManager request by _type; the level's load events run UpdateState, which asks
 * the manager whether that request is possible and sets the canvas group to match. Awake must come
 * first, as it finds or adds the two components and attaches the click, while the level events are
 * followed only between OnEnable and OnDisable.
 */
#include "korvane/SceneManagement/WorldGraphEventInvokeButton.h"

#include "engine/core/Exception.h"
#include "engine/core/Log.h"
#include "engine/reflect/MethodRegistry.h"
#include "engine/scene/GameObject.h"
#include "korvane/KorvaneRegistration.h"
#include "korvane/SceneManagement/WorldGraphManager.h"

namespace korvane::SceneManagement {

void WorldGraphEventInvokeButton::Call() {
    // Tested first because the static requests below throw when there is no current manager.
    if (!WorldGraphManager::CurrentManager()) {
        engine::Log::Info(
            "<b>WorldGraphEventInvokeButton</b>: can't invoke event, current manager is null");
        return;
    }
    switch (_type) {
    case Type::Reload:
        WorldGraphManager::TryReloadLevel();
        return;
    case Type::LoadNext:
        WorldGraphManager::TryLoadNextLevel();
        return;
    case Type::Complete:
        WorldGraphManager::TryCompleteLevel();
        return;
    case Type::LoadPrevious:
        WorldGraphManager::TryLoadPreviousLevel();
        return;
    }
    // Reached only when _type holds a number outside the enum, such as 7, since each case above
    // returns.
    ThrowTypeOutOfRange();
}

void WorldGraphEventInvokeButton::UpdateState() {
    using W = WorldGraphManager;
    // Both flags count: an environment scene loads before the level's own flag is raised, so the
    // level's flag alone would miss that stretch.
    const bool loading = W::Level().Loading() || W::Environment().Loading();
    bool available = false;
    if (const W* manager = W::CurrentManager()) {
        SceneHandle* level = nullptr;
        switch (_type) {
        case Type::LoadNext:
            // While something loads, the short circuit spares the graph query. The handle it fills
            // in is not used; only the answer matters.
            available = !loading && manager->TryGetNextLevel(level);
            break;
        case Type::LoadPrevious:
            available = !loading && manager->TryGetPreviousLevel(level);
            break;
        case Type::Reload:
        case Type::Complete:
            available = !loading;
            break;
        default:
            ThrowTypeOutOfRange();
        }
    }
    // The reference is empty until Awake has run, and then there is nothing to update.
    if (engine::ui::CanvasGroup* group = _canvasGroup.Get()) {
        group->SetInteractable(available);
        group->SetAlpha(available ? 1.0f : _disabledAlpha);
    }
}

void WorldGraphEventInvokeButton::ThrowTypeOutOfRange() const {
    throw engine::ArgumentOutOfRangeException(
        ToString() + ": _type " + std::to_string(static_cast<int>(_type)) +
            " is none of Reload (0), LoadNext (1), Complete (2), LoadPrevious (3)",
        "_type");
}

void WorldGraphEventInvokeButton::Awake() {
    auto* button = GetComponent<engine::ui::Button>();
    if (!button) button = &gameObject().AddComponent<engine::ui::Button>();
    _button = button;
    button->onClick().AddListener(engine::Bind(this, &WorldGraphEventInvokeButton::Call));
    auto* group = GetComponent<engine::ui::CanvasGroup>();
    if (!group) group = &gameObject().AddComponent<engine::ui::CanvasGroup>();
    _canvasGroup = group;
}

void WorldGraphEventInvokeButton::OnEnable() {
    using W = WorldGraphManager;
    W::Level().AfterLoad.Add(engine::Bind(this, &WorldGraphEventInvokeButton::OnLevelAfterLoad));
    W::Level().BeforeLoad.Add(engine::Bind(this, &WorldGraphEventInvokeButton::OnLevelBeforeLoad));
    // Load events raised while the button was disabled were missed, so the state is worked out
    // afresh here.
    UpdateState();
}

void WorldGraphEventInvokeButton::OnDisable() {
    using W = WorldGraphManager;
    // Removal is given a newly made binding, so object and method must be the same pair that
    // OnEnable added.
    W::Level().AfterLoad.Remove(engine::Bind(this, &WorldGraphEventInvokeButton::OnLevelAfterLoad));
    W::Level().BeforeLoad.Remove(
        engine::Bind(this, &WorldGraphEventInvokeButton::OnLevelBeforeLoad));
}

// The click is attached in Awake, not in OnEnable, so it is detached here and not in OnDisable.
void WorldGraphEventInvokeButton::OnDestroy() {
    if (engine::ui::Button* button = _button.Get())
        button->onClick().RemoveListener(engine::Bind(this, &WorldGraphEventInvokeButton::Call));
}

// The group and button references are left out because Awake looks them up.
void WorldGraphEventInvokeButton::Reflect(engine::Reflector& r) {
    r.Field("_type", _type);
    r.Field("_disabledAlpha", _disabledAlpha);
}

} // namespace korvane::SceneManagement

KORVANE_REGISTER_TYPE(korvane::SceneManagement::WorldGraphEventInvokeButton, engine::Component,
                      SceneManagement);
ENGINE_REGISTER_METHOD(korvane::SceneManagement::WorldGraphEventInvokeButton, Call);
