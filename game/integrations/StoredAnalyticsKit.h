#pragma once
// The analytics kit that keeps its reports in an AnalyticsStore: each report carries the time,
// this run's id and a sequence number (its id), and fails and completions carry the level that
// was last started in the run.
#include "game/integrations/AnalyticsKit.h"
#include "game/integrations/AnalyticsStore.h"

#include <optional>
#include <string>

namespace game {

class StoredAnalyticsKit final : public AnalyticsKit {
public:
    static constexpr const char* kFileName = "analytics.sqlite";

    // runId empty: a new random id for this run.
    explicit StoredAnalyticsKit(std::filesystem::path file, std::string runId = {});

    void ReportMainMenuLoaded() override;
    void ReportGameplayStarted() override;
    void ReportLevelStarted(std::int32_t levelNumber) override;
    void ReportLevelFailed() override;
    void ReportLevelCompleted() override;

    const std::string& runId() const { return _runId; }
    AnalyticsStore& store() { return _store; }

private:
    void Report(AnalyticsReportKind kind, std::optional<int> levelNumber);

    AnalyticsStore _store;
    std::string _runId;
    std::uint64_t _sequence = 0;
    std::optional<int> _currentLevel;
    bool _initialised = false;
};

} // namespace game
