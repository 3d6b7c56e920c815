#pragma once
// The run's battery count and the operations that change it. The count is one static shared by
// the whole game (the hole, the size changer, the stations, the finish and the end screens all
// read or write it); each change raises one of the events bound in data, so the size, the
// counters and the end screens follow it.
#include "engine/scene/Component.h"
#include "korvane/MVVM/Event.h"

#include <cstdint>

namespace game {

class BatteryCountManager final : public engine::Component {
public:
    // Starts at 0 with the program. A new run in the same process (a test) starts from whatever
    // the last one left: call ResetCount() first. Changes saturate at the int32 limits instead
    // of wrapping, so a huge gate value cannot turn a full hole into a failed run.
    static inline std::int32_t BatteriesCount = 0;
    static void ResetCount() { BatteriesCount = 0; }

    korvane::MVVM::Event<> _onBatteriesCountChange;     // after an immediate change
    korvane::MVVM::Event<> _onBatteriesCountChangeLong; // after a change the hole animates
    korvane::MVVM::Event<> _onFailReached;              // a loss left the count at 0 or below
    korvane::MVVM::Event<> _winScreenWithoutChest;      // the count ran out at the finish

    void AddCount(int count);
    void AddCountLong(int count);
    void MinusCount(int count);
    void MinusCountLong(int count);
    // Spending at the finish: running out there wins the level without the chest.
    void MinusCountLongEnd(int count);

    void Reflect(engine::Reflector& r) override;

protected:
    // Listeners show the starting count before the first frame.
    void Start() override;

private:
    static void Change(std::int64_t delta);
};

} // namespace game
