/*
 * Plays presets and follows them along two ways, the log and the played signal, both of which must
 * stay silent while haptics are disabled.
 */
#include "engine/core/LogCapture.h"
#include "engine/haptics/Haptics.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

TEST(Haptics, PlayingAPresetLogsItAndTellsListenersUnlessDisabled) {
    LogCapture log;
    std::vector<HapticPreset> played;
    Connection listening =
        Haptics::played().Connect([&](HapticPreset preset) { played.push_back(preset); });

    for (HapticPreset preset : {HapticPreset::LightImpact, HapticPreset::SoftImpact,
                                HapticPreset::Success, HapticPreset::Failure})
        Haptics::PlayPreset(preset);
    // The switch is static and outlives this test, so it is turned back on for the tests that
    // follow.
    Haptics::SetEnabled(false);
    Haptics::PlayPreset(HapticPreset::Failure);
    Haptics::SetEnabled(true);

    EXPECT_EQ(played,
              (std::vector<HapticPreset>{HapticPreset::LightImpact, HapticPreset::SoftImpact,
                                         HapticPreset::Success, HapticPreset::Failure}));
    // Five calls were made but four entries are left: the disabled one is not logged either. The
    // assert guards the indexing below.
    ASSERT_EQ(log.entries().size(), 4u);
    EXPECT_EQ(log.entries()[0].message, "Haptics: LightImpact");
    EXPECT_EQ(log.entries()[3].message, "Haptics: Failure");
    EXPECT_EQ(log.entries()[3].type, LogType::Log);
}

} // namespace
} // namespace engine
