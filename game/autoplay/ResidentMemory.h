#pragma once
// How much of the process's memory is resident (the kernel's VmRSS), for the autoplayer's
// per-level measurements: a long run whose resident memory keeps growing holds on to something
// it should have let go.
namespace game::autoplay {

// Kibibytes resident now; -1 where the system does not tell (no /proc/self/status).
long ResidentKiB();

} // namespace game::autoplay
