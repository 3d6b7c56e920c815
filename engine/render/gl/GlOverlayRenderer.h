#pragma once
// Draws a frame's 2D list into the current OpenGL context, over what the camera passes drew.
// Construct it with the context current; destroy it before the context goes.
#include "engine/render/DrawList2D.h"

#include <memory>

namespace engine::gl {

class GlOverlayRenderer {
public:
    GlOverlayRenderer();
    ~GlOverlayRenderer();
    GlOverlayRenderer(const GlOverlayRenderer&) = delete;
    GlOverlayRenderer& operator=(const GlOverlayRenderer&) = delete;

    void Draw(const DrawList2D& list, int width, int height);

private:
    struct State;
    std::unique_ptr<State> _state;
};

} // namespace engine::gl
