/*
 * Forwards static calls to the clock of whichever runtime is current, casting its readings to
 * float, except that timeAsDouble() returns a double, frameCount() an int and inFixedTimeStep() a
 * bool. No state is kept here, so after one runtime replaces another the next call reads the new
 * clock.
 */
#include "engine/loop/Time.h"

#include "engine/loop/Runtime.h"

namespace engine {

namespace {
// Looked up on every call: a reference kept in a static would dangle once its runtime is
// destroyed.
Clock& CurrentClock() { return Runtime::Current().clock(); }
} // namespace

float Time::deltaTime() { return float(CurrentClock().deltaTime()); }
float Time::unscaledDeltaTime() { return float(CurrentClock().unscaledDeltaTime()); }
float Time::fixedDeltaTime() { return float(CurrentClock().fixedDeltaTime()); }
void Time::SetFixedDeltaTime(float seconds) { CurrentClock().SetFixedDeltaTime(seconds); }
float Time::fixedUnscaledDeltaTime() { return float(CurrentClock().fixedUnscaledDeltaTime()); }
float Time::time() { return float(CurrentClock().time()); }
double Time::timeAsDouble() { return CurrentClock().time(); }
float Time::unscaledTime() { return float(CurrentClock().unscaledTime()); }
float Time::fixedTime() { return float(CurrentClock().fixedTime()); }
float Time::realtimeSinceStartup() { return float(CurrentClock().realtimeSinceStartup()); }
float Time::timeScale() { return float(CurrentClock().timeScale()); }
void Time::SetTimeScale(float scale) { CurrentClock().SetTimeScale(scale); }
float Time::maximumDeltaTime() { return float(CurrentClock().maximumDeltaTime()); }
void Time::SetMaximumDeltaTime(float seconds) { CurrentClock().SetMaximumDeltaTime(seconds); }
int Time::frameCount() { return int(CurrentClock().frameCount()); }
bool Time::inFixedTimeStep() { return CurrentClock().inFixedTimeStep(); }

} // namespace engine
