#include "engine/loop/Time.h"

#include "engine/loop/Runtime.h"

namespace engine {

namespace {
Clock& CurrentClock() { return Runtime::Current().clock(); }
} // namespace

float Time::deltaTime() { return float(CurrentClock().DeltaTime()); }
float Time::unscaledDeltaTime() { return float(CurrentClock().UnscaledDeltaTime()); }
float Time::fixedDeltaTime() { return float(CurrentClock().FixedDeltaTime()); }
void Time::SetFixedDeltaTime(float seconds) { CurrentClock().SetFixedDeltaTime(seconds); }
float Time::fixedUnscaledDeltaTime() { return float(CurrentClock().FixedUnscaledDeltaTime()); }
float Time::time() { return float(CurrentClock().Time()); }
double Time::timeAsDouble() { return CurrentClock().Time(); }
float Time::unscaledTime() { return float(CurrentClock().UnscaledTime()); }
float Time::fixedTime() { return float(CurrentClock().FixedTime()); }
float Time::realtimeSinceStartup() { return float(CurrentClock().RealtimeSinceStartup()); }
float Time::timeScale() { return float(CurrentClock().TimeScale()); }
void Time::SetTimeScale(float scale) { CurrentClock().SetTimeScale(scale); }
float Time::maximumDeltaTime() { return float(CurrentClock().MaximumDeltaTime()); }
void Time::SetMaximumDeltaTime(float seconds) { CurrentClock().SetMaximumDeltaTime(seconds); }
int Time::frameCount() { return int(CurrentClock().FrameCount()); }
bool Time::inFixedTimeStep() { return CurrentClock().InFixedTimeStep(); }

} // namespace engine
