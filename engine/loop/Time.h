#pragma once
// The clock of the current run (Runtime::Current()), read the way game code expects: seconds as
// float. Inside a fixed step deltaTime() is the fixed step and time() the fixed time. Calling any
// of these with no run alive throws InvalidOperationException.
#include <cstdint>

namespace engine {

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float fixedUnscaledDeltaTime();
    static float time();
    // time() without the float rounding, for code that subtracts two game times late in a run.
    static double timeAsDouble();
    static float unscaledTime();
    static float fixedTime();
    static float realtimeSinceStartup();
    // 0 pauses scaled time (and so the fixed steps); a change applies from the next frame.
    static float timeScale();
    static void SetTimeScale(float scale);
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    // Frames begun since the run started: 1 during the first frame.
    static int frameCount();
    static bool inFixedTimeStep();
};

} // namespace engine
