/*
 * Turns game events into stored reports and holds the kit that the whole program uses. The public
 * methods all go through Report, which adds id, time and run before handing the record to the
 * store. A level start sets the number that later failures and completions reuse; before the first
 * start they carry none.
 */
#include "game/integrations/StoredAnalyticsKit.h"

#include "engine/platform/Application.h"

#include <fmt/format.h>

#include <chrono>
#include <ctime>
#include <random>

namespace game {

namespace {

std::string NewRunId() {
    std::random_device device;
    std::uniform_int_distribution<std::uint64_t> bits;
    // Two draws from the device fill the upper and lower half of the 64-bit seed.
    std::mt19937_64 generator((static_cast<std::uint64_t>(device()) << 32) ^ device());
    return fmt::format("{:016x}", bits(generator));
}

std::string UtcTime() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // strftime has no milliseconds, so they are worked out apart: 1234007 ms leave 7, printed as
    // 007.
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    return fmt::format("{}.{:03}Z", text, millis);
}

std::unique_ptr<AnalyticsKit>& InstalledKit() {
    static std::unique_ptr<AnalyticsKit> kit;
    return kit;
}

} // namespace

engine::Event<void()>& AnalyticsKit::Initialised() {
    static engine::Event<void()> initialised;
    return initialised;
}

AnalyticsKit& AnalyticsKit::Current() {
    std::unique_ptr<AnalyticsKit>& kit = InstalledKit();
    if (!kit)
        kit = std::make_unique<StoredAnalyticsKit>(engine::Application::persistentDataPath() /
                                                   StoredAnalyticsKit::kFileName);
    return *kit;
}

// Hands back the kit installed before, or null if there was none. After installing null, the next
// Current builds a default kit.
std::unique_ptr<AnalyticsKit> AnalyticsKit::SetCurrent(std::unique_ptr<AnalyticsKit> kit) {
    return std::exchange(InstalledKit(), std::move(kit));
}

StoredAnalyticsKit::StoredAnalyticsKit(std::filesystem::path file, std::string runId)
    : _store(std::move(file)), _runId(runId.empty() ? NewRunId() : std::move(runId)) {}

void StoredAnalyticsKit::ReportMainMenuLoaded() {
    Report(AnalyticsReportKind::MainMenuLoaded, std::nullopt);
}
void StoredAnalyticsKit::ReportGameplayStarted() {
    Report(AnalyticsReportKind::GameplayStarted, std::nullopt);
}
void StoredAnalyticsKit::ReportLevelStarted(std::int32_t levelNumber) {
    _currentLevel = levelNumber;
    Report(AnalyticsReportKind::LevelStarted, levelNumber);
}
void StoredAnalyticsKit::ReportLevelFailed() {
    Report(AnalyticsReportKind::LevelFailed, _currentLevel);
}
void StoredAnalyticsKit::ReportLevelCompleted() {
    Report(AnalyticsReportKind::LevelCompleted, _currentLevel);
}

void StoredAnalyticsKit::Report(AnalyticsReportKind kind, std::optional<int> levelNumber) {
    AnalyticsReport report;
    // Counted up before use: the first report of run "ab" is "ab-1".
    report.id = fmt::format("{}-{}", _runId, ++_sequence);
    report.time = UtcTime();
    report.runId = _runId;
    report.kind = kind;
    report.levelNumber = levelNumber;
    _store.Write(std::move(report));
    // Raised once per kit, after the first report that leaves the store open. The flag is set
    // before Invoke, so a handler that reports does not raise the event again.
    if (!_initialised && _store.IsOpen()) {
        _initialised = true;
        Initialised().Invoke();
    }
}

} // namespace game
