#pragma once
// Joins a pass's batches into the instanced calls a drawing back end makes. A batch holds items
// of one material; materials that differ only in "_Color" (a renderer's own copy, or one asset
// per colour) draw alike once each instance carries its colour, so their batches can share a
// call. The rule of what may share a call is the caller's: the camera's own drawing uses
// ShareCameraCall, a shadow map (where only the surface's shape counts) its own. Calls of
// different meshes may still be drawn as one mesh made of theirs, moved into the world, which
// the back end builds every frame; so that this stays cheap, only small calls merge (a label, a
// part of a one-off prop): opaque ones of at most kMostMergedVertices vertices in all, into
// calls of at most kMostVerticesInMerge, and transparent neighbours in their back-to-front order
// (which they keep) of small meshes. Reuses its buffers: no allocation per frame after warm-up.
#include "engine/render/RenderBackend.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class Material;

// A run of DrawCallJoiner::order(): the items one instanced call draws.
struct DrawCall {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    // The items' meshes differ: the back end draws them as one mesh made of theirs.
    bool merged = false;
};

class DrawCallJoiner {
public:
    // Whether the items of two batches (told by their first items) may share a call.
    using Joinable = bool (*)(const DrawItem& a, const DrawItem& b, const PropertySet& globals);

    // Each call goes where its first batch was; a batch joins the first call it may share. Only
    // the batches keep is true for take part (the others are left out, as a shadow map leaves
    // out what casts none). Empty batches: every item is a batch of its own.
    // mergeable (may be nullptr) tells which small calls may become one merged call.
    template <typename Keep>
    void Join(std::span<const DrawItem> items, std::span<const DrawBatch> batches,
              const PropertySet& globals, Joinable joinable, Joinable mergeable, Keep keep) {
        Begin(items, batches);
        for (std::size_t b = 0; b < _batches.size(); ++b)
            if (keep(items[_batches[b].first])) Place(items, b, globals, joinable, mergeable);
        MergeSmall(items, globals, mergeable);
        Finish();
    }
    void Join(std::span<const DrawItem> items, std::span<const DrawBatch> batches,
              const PropertySet& globals, Joinable joinable, Joinable mergeable) {
        Join(items, batches, globals, joinable, mergeable, [](const DrawItem&) { return true; });
    }

    // Item indices, call by call.
    std::span<const std::uint32_t> order() const { return _order; }
    std::span<const DrawCall> calls() const { return _calls; }

private:
    void Begin(std::span<const DrawItem> items, std::span<const DrawBatch> batches);
    void Place(std::span<const DrawItem> items, std::size_t batch, const PropertySet& globals,
               Joinable joinable, Joinable mergeable);
    void MergeSmall(std::span<const DrawItem> items, const PropertySet& globals,
                    Joinable mergeable);
    void Finish();

    struct Group {
        std::uint32_t firstBatch; // which stands for the group
        std::uint32_t lastBatch;
        bool merged = false;
        bool gone = false;        // merged into an earlier group
        std::size_t vertices = 0; // of all its instances
    };
    std::span<const DrawBatch> _batches;
    std::vector<DrawBatch> _single; // when the pass came without batches
    std::vector<Group> _groups;
    std::vector<std::uint32_t> _next; // per batch: the next batch of its group, or kNone
    std::vector<std::uint32_t> _order;
    std::vector<DrawCall> _calls;
};

// The camera's own drawing: opaque items of the same mesh, sub-mesh, vertex colours and
// texture-coordinate use whose materials and blocks hold the same values but for "_Color".
bool ShareCameraCall(const DrawItem& a, const DrawItem& b, const PropertySet& globals);
// Items of any mesh drawn as one: materials and blocks that hold the same values but for
// "_Color", the same transparency, blending and texture-coordinate use.
bool ShareMergedCall(const DrawItem& a, const DrawItem& b, const PropertySet& globals);
inline constexpr std::size_t kMostMergedVertices = 1024;
inline constexpr std::size_t kMostVerticesInMerge = 16384;
// True when the two materials draw alike but for "_Color": the same shader, keywords, main
// texture and values.
bool MaterialsMatchButColour(const Material& a, const Material& b);

} // namespace engine
