#pragma once
// The tabs of a tab bar (its children with a Tab), exactly one open after start: before its first
// frame it closes every tab and then opens _openAtStart (none when it is empty).
//   { "type": "TabGroup", "_items": ["#tabs/Home", "#tabs/Shop"], "_openAtStart": "#tabs/Home" }
#include "engine/core/Ref.h"
#include "korvane/Components/GroupBase.h"
#include "korvane/Components/Tab.h"

namespace korvane::Components {

class TabGroup : public GroupBase<Tab> {
public:
    engine::Ref<Tab> _openAtStart;

    void Reflect(engine::Reflector& r) override;

protected:
    void Start() override;
};

} // namespace korvane::Components
