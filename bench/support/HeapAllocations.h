#pragma once
// Counts the heap allocations of the whole benchmark process: every suite links a replaced C
// allocator that adds one per call, whoever makes it (operator new, Bullet, GLU, SQLite), so a
// benchmark reads the count before and after the work it measures ("no allocation per frame once
// warm" goals).
#include <cstdint>

namespace bench {

std::int64_t HeapAllocations();

} // namespace bench
