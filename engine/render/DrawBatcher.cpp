/*
 * Reorders a pass's draw items and describes the result as ranges of consecutive items that can be
 * drawn together. Opaque items are sorted by a key and a hash of their property block, cut into
 * runs of matching neighbours, and the runs are put back in the order of their first items.
 * Transparent items are then appended by falling distance and joined only to a matching neighbour.
 * The index, key, depth and run buffers are members refilled by each call, so one batcher serves
 * one call at a time.
 */
#include "engine/render/DrawBatcher.h"

#include "engine/geometry/Mesh.h"

#include <algorithm>
#include <bit>
#include <tuple>

namespace engine {

namespace {

int ColourId() {
    static const int id = PropertyToID("_Color");
    return id;
}

// Order-independent, so two blocks set in different orders match.
std::uint64_t BlockKey(const PropertySet* block) {
    // Each entry gets its own hash and the hashes are summed, which makes the order irrelevant. A
    // null block and one holding only "_Color" both give 0. Equal keys only bring candidates
    // together; SameBatch still compares the values, so a collision cannot join different blocks.
    if (!block) return 0;
    std::uint64_t key = 0;
    for (const PropertySet::Entry& entry : block->entries()) {
        if (entry.id == ColourId()) continue;
        std::uint64_t h = 1469598103934665603ull;
        auto mix = [&h](std::uint64_t value) { h = (h ^ value) * 1099511628211ull; };
        mix(std::uint64_t(entry.id));
        mix(std::uint64_t(entry.kind));
        for (int i = 0; i < 4; ++i) mix(std::bit_cast<std::uint32_t>(entry.value[i]));
        mix(reinterpret_cast<std::uintptr_t>(entry.texture.RawPointer()));
        key += h;
    }
    return key;
}

bool EntryMatches(const PropertySet::Entry& a, const PropertySet* other) {
    for (const PropertySet::Entry& b : other->entries())
        if (b.id == a.id)
            return b.kind == a.kind && b.value == a.value &&
                   b.texture.RawPointer() == a.texture.RawPointer();
    return false;
}

std::size_t EntriesButColour(const PropertySet* block) {
    if (!block) return 0;
    return std::size_t(std::ranges::count_if(
        block->entries(), [](const PropertySet::Entry& entry) { return entry.id != ColourId(); }));
}

auto SortKey(const DrawItem& item) {
    return std::make_tuple(item.mesh, item.material, item.colors.data(), item.colors.size(),
                           item.useUV, item.indexStart, item.indexCount, item.blend);
}

bool SameBatch(const DrawItem& a, const DrawItem& b) {
    return SortKey(a) == SortKey(b) && a.transparent == b.transparent &&
           BlocksMatchButColour(a.block, b.block);
}

} // namespace

// Equal counts plus a match in b for each entry of a imply equality both ways, provided an id
// occurs once per block.
bool BlocksMatchButColour(const PropertySet* a, const PropertySet* b) {
    if (a == b) return true;
    if (EntriesButColour(a) != EntriesButColour(b)) return false;
    if (!a || !b) return true; // the other one holds "_Color" at most
    return std::ranges::all_of(a->entries(), [&](const PropertySet::Entry& entry) {
        return entry.id == ColourId() || EntryMatches(entry, b);
    });
}

void DrawBatcher::Batch(std::vector<DrawItem>& items, Vector3 eye,
                        std::vector<DrawBatch>& batches) {
    batches.clear();
    _sorted.clear();
    _blockKeys.resize(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) _blockKeys[i] = BlockKey(items[i].block);

    // Opaque: equal keys next to each other, in item order among themselves.
    _order.clear();
    for (std::uint32_t i = 0; i < items.size(); ++i)
        if (!items[i].transparent) _order.push_back(i);
    // The item index as last criterion makes the order total, so a run starts with its lowest
    // index and keeps item order.
    std::sort(_order.begin(), _order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const auto keyA = SortKey(items[a]), keyB = SortKey(items[b]);
        return std::tie(keyA, _blockKeys[a], a) < std::tie(keyB, _blockKeys[b], b);
    });
    _runs.clear();
    for (std::uint32_t at = 0; at < _order.size(); ++at) {
        if (!_runs.empty()) {
            Run& run = _runs.back();
            const std::uint32_t first = _order[run.start];
            if (_blockKeys[first] == _blockKeys[_order[at]] &&
                SameBatch(items[first], items[_order[at]])) {
                ++run.count;
                continue;
            }
        }
        _runs.push_back({_order[at], at, 1});
    }
    // The sort above ordered runs by pointer values; this restores the order of first appearance.
    // Meshes A, B, A give runs starting at items 0 and 1, hence batches {0, 2} and {2, 1}.
    std::sort(_runs.begin(), _runs.end(),
              [](const Run& a, const Run& b) { return a.firstItem < b.firstItem; });
    for (const Run& run : _runs) {
        batches.push_back({std::uint32_t(_sorted.size()), run.count});
        for (std::uint32_t i = 0; i < run.count; ++i)
            _sorted.push_back(items[_order[run.start + i]]);
    }

    // Transparent: back to front by the distance of each mesh's centre.
    _order.clear();
    // Indexed by item, not by position in _order; entries of opaque items are not written and must
    // not be read. Squared distances suffice for ordering.
    _depths.resize(items.size());
    for (std::uint32_t i = 0; i < items.size(); ++i) {
        if (!items[i].transparent) continue;
        _order.push_back(i);
        const Vector3 centre = Vector3(items[i].model * Vector4(items[i].mesh->bounds().center, 1));
        const Vector3 offset = centre - eye;
        _depths[i] = offset.x * offset.x + offset.y * offset.y + offset.z * offset.z;
    }
    std::sort(_order.begin(), _order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return _depths[a] != _depths[b] ? _depths[a] > _depths[b] : a < b;
    });
    // Only the last item placed is compared, since joining an earlier batch would break the
    // back-to-front order.
    for (std::uint32_t i : _order) {
        if (!batches.empty() && _sorted.size() > batches.back().first &&
            _sorted.back().transparent && SameBatch(_sorted.back(), items[i]))
            ++batches.back().count;
        else
            batches.push_back({std::uint32_t(_sorted.size()), 1});
        _sorted.push_back(items[i]);
    }
    // Hands the result over and keeps the old storage for the next call.
    items.swap(_sorted);
}

} // namespace engine
