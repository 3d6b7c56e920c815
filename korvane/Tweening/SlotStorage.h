#pragma once
// Raw memory for objects of one type, in chunks that never move. Fresh slots are handed out in
// memory order and freed ones are reused most recently freed first, so objects made in a burst
// sit next to each other. The storage keeps its chunks for the run; it never calls destructors
// on its own: what is constructed in it is destroyed through Destroy.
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

    template <class... Args> T* Construct(Args&&... args) {
        void* memory = Allocate();
        try {
            return std::construct_at(static_cast<T*>(memory), std::forward<Args>(args)...);
        } catch (...) {
            _free.push_back(memory);
            throw;
        }
    }
    void Destroy(T* object) {
        std::destroy_at(object);
        _free.push_back(object);
    }

private:
    struct Slot {
        alignas(T) std::byte bytes[sizeof(T)];
    };
    static constexpr std::size_t kChunkSize = 256;

    void* Allocate() {
        if (!_free.empty()) {
            void* memory = _free.back();
            _free.pop_back();
            return memory;
        }
        if (_chunks.empty() || _usedInChunk == kChunkSize) {
            _chunks.push_back(std::make_unique_for_overwrite<Slot[]>(kChunkSize));
            _usedInChunk = 0;
        }
        return _chunks.back()[_usedInChunk++].bytes;
    }

    std::vector<std::unique_ptr<Slot[]>> _chunks;
    std::size_t _usedInChunk = 0;
    std::vector<void*> _free;
};

} // namespace korvane::Tweening
