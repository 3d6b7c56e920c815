#include "bench/support/HeapAllocations.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

// Every heap allocation of the process is counted where they all end: the C allocator. The
// executable's own malloc family comes first in symbol lookup, so it also serves the shared
// libraries: operator new, Bullet's aligned allocator, GLU's tessellator, SQLite. Each forwards
// to glibc's implementation under its internal name.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* block);
}

namespace {
std::atomic<std::int64_t> allocations{0};
void Count() { allocations.fetch_add(1, std::memory_order_relaxed); }
} // namespace

std::int64_t bench::HeapAllocations() { return allocations.load(std::memory_order_relaxed); }

extern "C" {
void* malloc(std::size_t size) noexcept {
    Count();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    Count();
    return __libc_calloc(count, size);
}
// Growing a block may move it: counted as an allocation, as a vector's growth is.
void* realloc(void* block, std::size_t size) noexcept {
    Count();
    return __libc_realloc(block, size);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept {
    Count();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    Count();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** block, std::size_t alignment, std::size_t size) noexcept {
    Count();
    void* memory = __libc_memalign(alignment, size);
    if (!memory) return ENOMEM;
    *block = memory;
    return 0;
}
void free(void* block) noexcept { __libc_free(block); }
}
