#pragma once
// Groups a camera pass's draws for instanced drawing. Opaque items that share a mesh, material,
// vertex colours and texture-coordinate use, and whose blocks are equal but for "_Color" (which
// each instance carries), become one batch, placed where its first item was (so what is drawn
// first stays first); transparent items follow, back to front from the eye, and only neighbours
// in that order share a batch. Reuses its buffers: no allocation per frame after warm-up.
#include "engine/render/RenderBackend.h"

#include <cstdint>
#include <vector>

namespace engine {

class DrawBatcher {
public:
    // Reorders items so each batch's items are consecutive, and fills batches.
    void Batch(std::vector<DrawItem>& items, Vector3 eye, std::vector<DrawBatch>& batches);

private:
    struct Run {
        std::uint32_t firstItem; // index in the unsorted items: where the batch goes
        std::uint32_t start;     // in _order
        std::uint32_t count;
    };
    std::vector<std::uint32_t> _order;
    std::vector<std::uint64_t> _blockKeys;
    std::vector<float> _depths;
    std::vector<Run> _runs;
    std::vector<DrawItem> _sorted;
};

// True when the two blocks hold the same values except "_Color" (nullptr holds none).
bool BlocksMatchButColour(const PropertySet* a, const PropertySet* b);

} // namespace engine
