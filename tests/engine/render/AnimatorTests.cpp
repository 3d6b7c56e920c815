/*
 * Declares parameters of four types directly on an animator, without a controller, then reads the
 * defaults, writes through names and hashes, and misuses the setters. A listener on
 * parameterChanged collects names alongside, so both the stored values and the notifications are
 * checked.
 */
#include "engine/core/LogCapture.h"
#include "engine/render/Animator.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

TEST_F(WorldTest, AnimatorParametersAreReadAndWrittenByNameOrHashWithTheirTypes) {
    auto& animator = world.Create<Animator>("Boss");
    animator.AddParameter({"TakeDamage", AnimatorControllerParameterType::Bool});
    // The trailing fields are the float, int and bool defaults in that order, so a bool default
    // needs the two zeros before it.
    animator.AddParameter({"Die", AnimatorControllerParameterType::Bool, 0, 0, true});
    animator.AddParameter({"Hits", AnimatorControllerParameterType::Int, 0, 3});
    animator.AddParameter({"Speed", AnimatorControllerParameterType::Float, 1.5f});
    animator.AddParameter({"Attack", AnimatorControllerParameterType::Trigger});
    std::vector<std::string> changed;
    Connection listening = animator.parameterChanged.Connect(
        [&](const std::string& name) { changed.push_back(name); });

    EXPECT_TRUE(animator.GetBool("Die")) << "defaults from the declaration";
    EXPECT_EQ(animator.GetInteger("Hits"), 3);
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 1.5f);

    animator.SetBool("TakeDamage", true);
    animator.SetInteger(Animator::StringToHash("Hits"), 4);
    animator.SetFloat("Speed", 2);
    animator.SetTrigger("Attack");
    EXPECT_TRUE(animator.GetBool(Animator::StringToHash("TakeDamage")));
    EXPECT_EQ(animator.GetInteger("Hits"), 4);
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 2);
    EXPECT_TRUE(animator.GetBool("Attack"));
    animator.ResetTrigger("Attack");
    EXPECT_FALSE(animator.GetBool("Attack"));
    // Names are reported even for writes by hash, and Attack appears twice, once for setting the
    // trigger and once for its reset.
    EXPECT_EQ(changed,
              (std::vector<std::string>{"TakeDamage", "Hits", "Speed", "Attack", "Attack"}));

    LogCapture log;
    animator.SetBool("Missing", true);
    animator.SetFloat("Hits", 1);
    // The unknown parameter is identified by its hash in the message, even though it was set by
    // name.
    EXPECT_TRUE(log.Contains(LogType::Warning,
                             "Parameter '" + std::to_string(Animator::StringToHash("Missing")) +
                                 "' does not exist."));
    EXPECT_TRUE(log.Contains(LogType::Warning, "Parameter 'Hits' is not of the type used."));
    EXPECT_EQ(animator.GetInteger("Hits"), 4) << "a wrong-typed set changes nothing";
}

} // namespace
} // namespace engine::test
