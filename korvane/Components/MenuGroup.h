#pragma once
// The menus of one screen (its children with a Menu). Before its first frame it closes them all
// (_closeAllAtStart) and then opens _openAtStart when that is enabled.
//   { "type": "MenuGroup", "_items": ["#screens/Home", "#screens/Shop"],
//     "_openAtStart": { "enabled": true, "value": "#screens/Home" } }
#include "engine/core/Ref.h"
#include "korvane/Components/GroupBase.h"
#include "korvane/Components/Menu.h"
#include "korvane/Core/Optional.h"

namespace korvane::Components {

class MenuGroup : public GroupBase<Menu> {
public:
    // Menu groups start before tab groups (order 0): a tab group opens its first tab's menu at
    // start, which a menu group starting after it would close again.
    static constexpr int EXECUTION_ORDER = -10;

    bool _closeAllAtStart = true;
    Core::Optional<engine::Ref<Menu>> _openAtStart;

    int ExecutionOrder() const override { return EXECUTION_ORDER; }
    void Reflect(engine::Reflector& r) override;

protected:
    void Start() override;
};

} // namespace korvane::Components
