#pragma once
// Raw memory for objects of one type, in chunks that never move. Fresh slots are handed out in
// memory order and freed ones are reused most recently freed first, so objects made in a burst
// sit next to each other. The storage keeps its chunks for the run; it never calls destructors
// on its own: what is constructed in it is destroyed through Destroy. Under the address
// sanitizer, slots that hold no object are poisoned, so a use after Destroy is reported.
#include <sanitizer/asan_interface.h>

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace korvane::Tweening {

template <class T> class SlotStorage {
public:
    SlotStorage() = default;
    SlotStorage(const SlotStorage&) = delete;
    SlotStorage& operator=(const SlotStorage&) = delete;
    ~SlotStorage() {
        for (auto& chunk : _chunks)
            ASAN_UNPOISON_MEMORY_REGION(chunk.get(), sizeof(Slot) * kChunkSize);
    }

    template <class... Args> T* Construct(Args&&... args) {
        void* memory = Allocate();
        try {
            return std::construct_at(static_cast<T*>(memory), std::forward<Args>(args)...);
        } catch (...) {
            Free(memory);
            throw;
        }
    }
    void Destroy(T* object) {
        std::destroy_at(object);
        Free(object);
    }

private:
    struct Slot {
        alignas(T) std::byte bytes[sizeof(T)];
    };
    static constexpr std::size_t kChunkSize = 256;

    void* Allocate() {
        void* memory = nullptr;
        if (!_free.empty()) {
            memory = _free.back();
            _free.pop_back();
        } else {
            if (_chunks.empty() || _usedInChunk == kChunkSize) {
                _chunks.push_back(std::make_unique_for_overwrite<Slot[]>(kChunkSize));
                ASAN_POISON_MEMORY_REGION(_chunks.back().get(), sizeof(Slot) * kChunkSize);
                _usedInChunk = 0;
            }
            memory = _chunks.back()[_usedInChunk++].bytes;
        }
        ASAN_UNPOISON_MEMORY_REGION(memory, sizeof(Slot));
        return memory;
    }
    void Free(void* memory) {
        ASAN_POISON_MEMORY_REGION(memory, sizeof(Slot));
        _free.push_back(memory);
    }

    std::vector<std::unique_ptr<Slot[]>> _chunks;
    std::size_t _usedInChunk = 0;
    std::vector<void*> _free;
};

} // namespace korvane::Tweening
