/*
 * The signal handler leaves the signal's number in one global, and a callback on the frame loop's
 * SceneLoads hook turns it into a quit request.
 */
#include "engine/app/QuitSignals.h"

#include "engine/core/Log.h"
#include "engine/loop/FrameLoop.h"

namespace engine {

namespace {

volatile std::sig_atomic_t receivedSignal = 0;

extern "C" void RecordQuitSignal(int signal) { receivedSignal = signal; }

void Install(int signal, struct sigaction& previous) {
    struct sigaction action {};
    action.sa_handler = RecordQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(signal, &action, &previous);
}

} // namespace

QuitSignals::QuitSignals(FrameLoop& loop) {
    // Cleared before the handlers go in, so a signal that arrives during the set-up is kept.
    receivedSignal = 0;
    Install(SIGINT, _previousInterrupt);
    Install(SIGTERM, _previousTerminate);
    _watch = loop.Hook(FrameStage::SceneLoads).Connect([&loop] {
        // Once a quit is requested, later frames neither log nor ask again.
        if (receivedSignal == 0 || loop.QuitRequested()) return;
        Log::Info(receivedSignal == SIGINT ? "Quitting on SIGINT" : "Quitting on SIGTERM");
        loop.RequestQuit();
    });
}

QuitSignals::~QuitSignals() {
    sigaction(SIGINT, &_previousInterrupt, nullptr);
    sigaction(SIGTERM, &_previousTerminate, nullptr);
}

int QuitSignals::Received() { return receivedSignal; }

} // namespace engine
