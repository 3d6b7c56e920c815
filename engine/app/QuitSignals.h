#pragma once
// Turns SIGINT and SIGTERM (Ctrl-C, a closing terminal, `kill`) into a request to quit, so the game
// ends through its quit path (OnApplicationQuit, the quit save) instead of dying where it stands.
// The handler only records the signal, which is all a handler may safely do; at the end of every
// frame the loop is asked to quit when one arrived, so the frame under way finishes first. The
// handler is taken back on delivery: a second signal while the game quits ends the process.
// One at a time; main thread only.
#include "engine/core/Event.h"

#include <csignal>

namespace engine {

class FrameLoop;

class QuitSignals {
public:
    // Installs the handlers and watches `loop`, which must outlive this.
    explicit QuitSignals(FrameLoop& loop);
    // Puts the previous handlers back.
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // The signal that asked to quit, or 0.
    static int Received();

private:
    struct sigaction _previousInterrupt {};
    struct sigaction _previousTerminate {};
    Connection _watch;
};

} // namespace engine
