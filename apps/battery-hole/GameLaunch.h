#pragma once
// The game's own flags on top of the player's: --autoplay (the game plays itself),
// --autoplay-levels N (and quits after N level attempts, printing how each ended),
// --autoplay-measure (and prints what each level cost: resident memory, frame times),
// --autoplay-quit-at MOMENT (and quits when the first level gets there) and --level N (start at
// the N-th level of the level graph).
#include "engine/app/PlayerExtension.h"
#include "engine/core/Ref.h"
#include "game/autoplay/Autoplayer.h"
#include "game/autoplay/LevelResult.h"
#include "game/autoplay/LevelStart.h"

#include <optional>
#include <vector>

namespace game {

class GameLaunch final : public engine::PlayerExtension {
public:
    // The most --level and --autoplay-levels take.
    static constexpr int kMostLevels = 1'000'000;

    void AddOptions(CLI::App& app) override;
    void ContentLoaded() override;
    void Started() override;
    void Finished(std::ostream& out) override;

private:
    bool _autoplay = false;
    bool _measure = false;
    autoplay::QuitMoment _quitAt = autoplay::QuitMoment::Never;
    int _levelsToPlay = 0;
    int _level = 0;
    std::optional<autoplay::LevelStart> _levelStart;
    std::vector<autoplay::LevelResult> _results;
    engine::Ref<autoplay::Autoplayer> _player;
};

} // namespace game
