#pragma once
// The analytics kit the game reports to: five reports and an "initialised" notification. The
// kit in use is process-wide; unless one is installed it is a StoredAnalyticsKit writing to
// "analytics.sqlite" in the data directory (Application::persistentDataPath), made at the first
// report. Main thread only.
#include "engine/core/Event.h"

#include <cstdint>
#include <memory>

namespace game {

class AnalyticsKit {
public:
    virtual ~AnalyticsKit() = default;

    virtual void ReportMainMenuLoaded() = 0;
    virtual void ReportGameplayStarted() = 0;
    virtual void ReportLevelStarted(std::int32_t levelNumber) = 0;
    virtual void ReportLevelFailed() = 0;
    virtual void ReportLevelCompleted() = 0;

    // Raised once a kit is ready to take reports. Static, so a subscription outlives a change of
    // the kit in use.
    static engine::Event<void()>& Initialised();

    static AnalyticsKit& Current();
    // Installs a kit (null: the default one again, made at the next report) and returns the
    // previous one.
    static std::unique_ptr<AnalyticsKit> SetCurrent(std::unique_ptr<AnalyticsKit> kit);
};

} // namespace game
