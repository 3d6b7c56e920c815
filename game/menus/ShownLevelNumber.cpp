/*
 * Writes one integer property, raised by one, into another while the component is enabled.
 * Enabling subscribes Show to the source model's change event, and disabling takes it off again. A
 * check registered during static initialisation reports the first of the two references that is
 * missing.
 */
#include "game/menus/ShownLevelNumber.h"

#include "engine/assets/ComponentChecks.h"
#include "engine/reflect/Reflector.h"
#include "game/GameRegistration.h"
#include "game/menus/SaturatingAdd.h"

namespace game {

void ShownLevelNumber::OnEnable() {
    _subscribed = engine::Ref<korvane::MVVM::DataModelProperty<>>(_levelNumber.Asset());
    if (_subscribed)
        _subscribed->VoidValueChanged().Add(engine::Bind(this, &ShownLevelNumber::Show));
    // A value set before the subscription made no call to Show, so it is written once now.
    Show();
}

void ShownLevelNumber::OnDisable() {
    // The model kept by OnEnable is used, so the handler comes off the object it was added to even
    // if _levelNumber refers elsewhere by now.
    if (auto* alive = _subscribed.Get())
        alive->VoidValueChanged().Remove(engine::Bind(this, &ShownLevelNumber::Show));
    _subscribed = {};
}

void ShownLevelNumber::Show() {
    if (_levelNumber.HasReference() && _shownLevelNumber.HasReference())
        _shownLevelNumber.SetValue(SaturatingAdd(_levelNumber.Value(), 1));
}

void ShownLevelNumber::Reflect(engine::Reflector& r) {
    r.Field("_levelNumber", _levelNumber);
    r.Field("_shownLevelNumber", _shownLevelNumber);
}

namespace {

[[maybe_unused]] const bool shownLevelChecked = engine::AddComponentCheck<ShownLevelNumber>(
    [](const ShownLevelNumber& shown) -> std::optional<engine::FieldProblem> {
        if (!shown._levelNumber.HasReference())
            return engine::FieldProblem{"_levelNumber", "the level manager's number is missing"};
        if (!shown._shownLevelNumber.HasReference())
            return engine::FieldProblem{"_shownLevelNumber",
                                        "the property the screens show is missing"};
        return std::nullopt;
    });

} // namespace

} // namespace game

GAME_REGISTER_COMPONENT(game::ShownLevelNumber);
