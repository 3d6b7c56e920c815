/*
 * Connects the game's command line flags to a start level and a game that plays itself. AddOptions
 * binds the fields to the flags, so the later hooks find them filled once parsing is over.
 * ContentLoaded looks up the start level, Started applies it and sets up the autoplayer, and
 * Finished prints the results that a callback has gathered in _results in between.
 */
#include "GameLaunch.h"

#include "engine/app/CommandLine.h"
#include "game/autoplay/Autoplayer.h"

#include <map>
#include <string>

namespace game {

void GameLaunch::AddOptions(CLI::App& app) {
    auto* autoplay = app.add_flag("--autoplay", _autoplay,
                                  "The game plays itself: steers, fights and uses the end screens");
    app.add_option("--autoplay-levels", _levelsToPlay,
                   "With --autoplay: quit after N levels ended (won or lost) and print how")
        ->check(engine::WholeNumberFromTo(1, kMostLevels))
        ->needs(autoplay);
    app.add_flag("--autoplay-measure", _measure,
                 "With --autoplay: print each level's resident memory and frame times too")
        ->needs(autoplay);
    app.add_option("--autoplay-quit-at", _quitAt,
                   "With --autoplay: quit when the first level reaches run, station or fight")
        ->transform(CLI::CheckedTransformer(
            std::map<std::string, autoplay::QuitMoment>{{"run", autoplay::QuitMoment::Run},
                                                        {"station", autoplay::QuitMoment::Station},
                                                        {"fight", autoplay::QuitMoment::Fight}}))
        ->needs(autoplay);
    app.add_option("--level", _level, "Start at the N-th level of the level graph (1 is the first)")
        ->check(engine::WholeNumberFromTo(1, kMostLevels));
}

void GameLaunch::ContentLoaded() {
    // 0 means that --level was not given, as the option itself takes nothing below 1.
    if (_level > 0) _levelStart = autoplay::LevelStart::Find(_level);
}

void GameLaunch::Started() {
    // Comes before the autoplay test, so --level also works when a person plays.
    if (_levelStart) _levelStart->Apply();
    if (!_autoplay) return;
    autoplay::Autoplayer& player = autoplay::Autoplayer::Create();
    _player = &player;
    player.levelsToPlay = _levelsToPlay;
    player.quitAt = _quitAt;
    // The callback captures this object by pointer, so the object has to outlive the last level
    // end the autoplayer reports.
    player.onLevelEnded = [this](const autoplay::LevelResult& result) {
        _results.push_back(result);
    };
}

void GameLaunch::Finished(std::ostream& out) {
    if (!_autoplay) return;
    out << "autoplay: " << _results.size() << (_results.size() == 1 ? " level" : " levels")
        << " played\n";
    for (const autoplay::LevelResult& result : _results) {
        out << "autoplay: " << autoplay::Describe(result) << "\n";
        if (_measure) out << "autoplay: " << autoplay::DescribeCost(result) << "\n";
    }
    // _player is still empty if the run ended before Started, hence the null test.
    if (const autoplay::LevelResult* playing = _player ? _player->LevelUnderWay() : nullptr)
        out << "autoplay: level " << playing->level << " (" << playing->scene
            << ") under way at the last frame, money " << _player->Money() << "\n";
}

} // namespace game
