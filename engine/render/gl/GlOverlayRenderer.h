#pragma once
// Draws a frame's 2D list into the current OpenGL context, over what the camera passes drew, with
// a Dear ImGui context of its own (no ImGui input: the engine's input drives every control) that
// shares the process-wide Font's atlas. Textures are uploaded on first use and again when their
// version changes. Construct it with the context current; destroy it before the context goes.
#include "engine/render/DrawList2D.h"

#include <memory>

namespace engine::gl {

class GlOverlayRenderer {
public:
    // Throws InvalidOperationException when Dear ImGui's OpenGL back end cannot start.
    GlOverlayRenderer();
    ~GlOverlayRenderer();
    GlOverlayRenderer(const GlOverlayRenderer&) = delete;
    GlOverlayRenderer& operator=(const GlOverlayRenderer&) = delete;

    // Draws into the bound framebuffer, which is width x height pixels.
    void Draw(const DrawList2D& list, int width, int height);

private:
    struct State;
    std::unique_ptr<State> _state;
};

} // namespace engine::gl
