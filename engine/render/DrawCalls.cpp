/*
 * Turns batches into draw calls by collecting them in groups, each a chain of batch indices linked
 * through _next. Join runs the steps in a fixed order: Begin resets the state, Place puts each
 * kept batch into a group, MergeSmall splices small opaque groups together, and Finish flattens
 * the chains into item indices and calls. The free functions at the end are the rules that decide
 * which items may share a call.
 */
#include "engine/render/DrawCalls.h"

#include "engine/geometry/Mesh.h"
#include "engine/render/DrawBatcher.h"
#include "engine/render/Material.h"

namespace engine {

namespace {

// Ends a chain; 0 cannot, because it is a valid batch index.
constexpr std::uint32_t kNone = ~std::uint32_t(0);

} // namespace

void DrawCallJoiner::Begin(std::span<const DrawItem> items, std::span<const DrawBatch> batches) {
    if (batches.empty()) {
        _single.clear();
        for (std::uint32_t i = 0; i < items.size(); ++i) _single.push_back({i, 1});
        batches = _single;
    }
    // Only a view, of the caller's batches or of _single, so that storage must stay unchanged
    // until Finish has run.
    _batches = batches;
    _groups.clear();
    _next.assign(batches.size(), kNone);
}

void DrawCallJoiner::Place(std::span<const DrawItem> items, std::size_t batch,
                           const PropertySet& globals, Joinable joinable, Joinable mergeable) {
    const DrawItem& item = items[_batches[batch].first];
    // Counts the whole mesh once per instance, even if an item draws only a part of it: 3
    // instances of a 4-vertex mesh count 12.
    const std::size_t vertices = std::size_t(_batches[batch].count) * item.mesh->vertices().size();
    // A transparent batch may join only the last group, as an earlier one would draw it too soon.
    // The limit on small meshes applies to one mesh, not to the batch's total.
    if (item.transparent && mergeable && !_groups.empty() &&
        item.mesh->vertices().size() <= kMostMergedVertices) {
        Group& last = _groups.back();
        const DrawItem& previous = items[_batches[last.firstBatch].first];
        if (previous.transparent && previous.mesh->vertices().size() <= kMostMergedVertices &&
            last.vertices + vertices <= kMostVerticesInMerge &&
            mergeable(previous, item, globals)) {
            _next[last.lastBatch] = std::uint32_t(batch);
            last.lastBatch = std::uint32_t(batch);
            last.merged = true;
            last.vertices += vertices;
            return;
        }
    }
    if (!item.transparent)
        for (Group& group : _groups) {
            const DrawItem& first = items[_batches[group.firstBatch].first];
            if (first.transparent || !joinable(first, item, globals)) continue;
            _next[group.lastBatch] = std::uint32_t(batch);
            group.lastBatch = std::uint32_t(batch);
            group.vertices += vertices;
            return;
        }
    _groups.push_back({std::uint32_t(batch), std::uint32_t(batch), false, false, vertices});
}

void DrawCallJoiner::MergeSmall(std::span<const DrawItem> items, const PropertySet& globals,
                                Joinable mergeable) {
    if (!mergeable) return;
    for (std::size_t g = 0; g < _groups.size(); ++g) {
        Group& group = _groups[g];
        const DrawItem& item = items[_batches[group.firstBatch].first];
        // Groups only move into earlier ones, so at its turn this group has not yet taken in
        // others and its chain is just what Place built.
        if (item.transparent || group.vertices > kMostMergedVertices) continue;
        for (std::size_t h = 0; h < g; ++h) {
            Group& host = _groups[h];
            const DrawItem& first = items[_batches[host.firstBatch].first];
            // An unmerged host must be small itself, but a merged one may keep growing to the
            // larger limit. Groups of 600, 900 and 500 vertices that may merge end as one of 2000,
            // while an unmerged group of 5000 takes in nothing.
            if (host.gone || first.transparent || host.vertices > kMostVerticesInMerge ||
                (!host.merged && host.vertices > kMostMergedVertices) ||
                host.vertices + group.vertices > kMostVerticesInMerge ||
                !mergeable(first, item, globals))
                continue;
            // Linking the host's tail to the group's head moves the whole chain at once. The group
            // stays in the vector, flagged as gone, so that Finish skips it.
            _next[host.lastBatch] = group.firstBatch;
            host.lastBatch = group.lastBatch;
            host.merged = true;
            host.vertices += group.vertices;
            group.gone = true;
            break;
        }
    }
}

void DrawCallJoiner::Finish() {
    _order.clear();
    _calls.clear();
    for (const Group& group : _groups) {
        if (group.gone) continue;
        const auto first = std::uint32_t(_order.size());
        for (std::uint32_t b = group.firstBatch; b != kNone; b = _next[b])
            for (std::uint32_t i = 0; i < _batches[b].count; ++i)
                _order.push_back(_batches[b].first + i);
        _calls.push_back({first, std::uint32_t(_order.size()) - first, group.merged});
    }
}

bool ShareMergedCall(const DrawItem& a, const DrawItem& b, const PropertySet&) {
    // Mesh, index range and vertex colours are not compared, since a merged call may mix them.
    // Both materials must be non-null.
    return a.transparent == b.transparent && a.useUV == b.useUV && a.blend == b.blend &&
           BlocksMatchButColour(a.block, b.block) &&
           MaterialsMatchButColour(*a.material, *b.material);
}

bool MaterialsMatchButColour(const Material& a, const Material& b) {
    if (&a == &b) return true;
    return a.shader() == b.shader() && a.mainTexture() == b.mainTexture() &&
           a.shaderKeywords() == b.shaderKeywords() &&
           BlocksMatchButColour(&a.properties(), &b.properties());
}

bool ShareCameraCall(const DrawItem& a, const DrawItem& b, const PropertySet&) {
    // Vertex colours are compared by address and length, so equal colours in separate storage do
    // not share a call.
    return a.mesh == b.mesh && a.indexStart == b.indexStart && a.indexCount == b.indexCount &&
           a.colors.data() == b.colors.data() && a.colors.size() == b.colors.size() &&
           a.useUV == b.useUV && a.transparent == b.transparent && a.blend == b.blend &&
           BlocksMatchButColour(a.block, b.block) &&
           MaterialsMatchButColour(*a.material, *b.material);
}

} // namespace engine
