#include "engine/render/gl/GlOverlayRenderer.h"

namespace engine::gl {

struct GlOverlayRenderer::State {};

GlOverlayRenderer::GlOverlayRenderer() : _state(std::make_unique<State>()) {}
GlOverlayRenderer::~GlOverlayRenderer() = default;

void GlOverlayRenderer::Draw(const DrawList2D& list, int width, int height) {}

} // namespace engine::gl
