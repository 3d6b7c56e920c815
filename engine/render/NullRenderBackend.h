#pragma once
// The back end of headless runs and tests: draws nothing, counts what it was given, so tests can
// see what a frame would have drawn. A headless game run takes one that is given no draw items:
// nobody reads its counts, and gathering the items was most of a headless frame's time.
#include "engine/render/DrawCalls.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class NullRenderBackend final : public RenderBackend {
public:
    struct Stats {
        int frames = 0;
        int passes = 0;    // in the last frame
        int drawCalls = 0; // items, in the last frame
        // Instanced calls a drawing back end makes for the cameras (their shadow maps aside), in
        // the last frame.
        int batches = 0;
        int overlayCommands = 0; // in the last frame
    };

    enum class Items { Counted, NotTaken };
    explicit NullRenderBackend(Items items = Items::Counted) : _items(items) {}

    std::string_view name() const override { return "null"; }
    bool TakesDrawItems() const override { return _items == Items::Counted; }
    void BeginFrame(int width, int height) override {
        ++_stats.frames;
        _stats.passes = 0;
        _stats.drawCalls = 0;
        _stats.batches = 0;
        _stats.overlayCommands = 0;
    }
    void DrawPass(const CameraPass& pass, const Lighting& lighting, std::span<const DrawItem> items,
                  const PropertySet& globals) override {
        ++_stats.passes;
        _stats.drawCalls += int(items.size());
        if (pass.paintedOver) return;
        _calls.Join(items, pass.batches, globals, ShareCameraCall, ShareMergedCall);
        _stats.batches += int(_calls.calls().size());
    }
    void DrawOverlay(const DrawList2D& list) override {
        _stats.overlayCommands = int(list.commands().size());
    }
    void EndFrame() override {}
    int drawCallCount() const override { return _stats.batches; }
    const Stats& stats() const { return _stats; }

private:
    Items _items;
    Stats _stats;
    DrawCallJoiner _calls;
};

} // namespace engine
