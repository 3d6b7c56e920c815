#pragma once
// Opacity and interaction for a whole subtree of the interface: alpha multiplies into everything
// drawn below it, interactable false turns off the selectables below it (buttons, sliders: they
// still catch the pointer but do not react), blocksRaycasts false lets the pointer pass through
// its graphics to what lies beneath. Nested groups multiply their alphas and AND their flags,
// unless a group ignores the groups above it.
//   { "type": "CanvasGroup", "alpha": 0.5, "interactable": false }
#include "engine/scene/Component.h"

namespace engine::ui {

class CanvasGroup final : public Component {
public:
    float alpha() const { return _alpha; }
    // Clamped to 0..1.
    void SetAlpha(float alpha);
    bool interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }
    bool ignoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { _ignoreParentGroups = ignore; }

    // Whether the enabled groups on this object and above it allow interaction.
    static bool AllowsInteraction(const GameObject& object);

    // Join and leave the canvases' list of groups.
    void OnEnable() override;
    void OnDisable() override;
    void Reflect(Reflector& r) override;

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

} // namespace engine::ui
