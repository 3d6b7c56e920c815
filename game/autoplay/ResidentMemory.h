#pragma once
// How much of the process's memory is resident, for the autoplayer's per-level measurements: a
// long run whose anonymous memory (its heap and stacks, not the mapped files the kernel may drop
// and read again under memory pressure) keeps growing holds on to something it should have let go.
namespace game::autoplay {

struct ResidentMemory {
    long totalKiB = -1;     // VmRSS
    long anonymousKiB = -1; // RssAnon
};

// The figures now; -1 where the system does not tell (no /proc/self/status).
ResidentMemory ResidentNow();

} // namespace game::autoplay
