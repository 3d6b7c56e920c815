#pragma once
// Storage for pooled tweens and sequences: objects live in chunks that never move, so engines
// and handles keep plain pointers; releasing bumps the object's generation, which kills every
// handle to it, and hands it to the next Acquire (the most recently released first). Capacity
// grows to the largest number alive at once and is kept for the run.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace korvane::Tweening {

template <class T> class TweenPool {
public:
    static TweenPool& Instance() {
        static TweenPool pool;
        return pool;
    }

    // A reset object (T::ResetForReuse has run).
    T& Acquire() {
        T* object;
        if (!_free.empty()) {
            object = _free.back();
            _free.pop_back();
        } else {
            if (_usedInChunk == kChunkSize || _chunks.empty()) {
                _chunks.push_back(std::make_unique<T[]>(kChunkSize));
                _usedInChunk = 0;
            }
            object = &_chunks.back()[_usedInChunk++];
        }
        object->ResetForReuse();
        return *object;
    }

    void Release(T& object) {
        ++object._generation;
        _free.push_back(&object);
    }

    std::size_t CountAll() const {
        return _chunks.empty() ? 0 : (_chunks.size() - 1) * kChunkSize + _usedInChunk;
    }
    std::size_t CountInactive() const { return _free.size(); }
    std::size_t CountActive() const { return CountAll() - CountInactive(); }

private:
    static constexpr std::size_t kChunkSize = 256;

    std::vector<std::unique_ptr<T[]>> _chunks;
    std::size_t _usedInChunk = 0;
    std::vector<T*> _free;
};

} // namespace korvane::Tweening
