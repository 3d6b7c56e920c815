/*
 * Keeps one GL texture per Texture2D instance id and uploads its pixels on first use or when its
 * version differs from the one stored. Bind goes through Prepare, which stamps the entry with the
 * frame; Collect frees entries by that stamp. All of it, the destructor included, needs the GL
 * context current.
 */
#include "engine/render/gl/GlTextureCache.h"

// Must precede glcorearb.h, which otherwise declares no function prototypes.
#define GL_GLEXT_PROTOTYPES 1
#include "engine/render/Texture2D.h"

#include <GL/glcorearb.h>

namespace engine::gl {

namespace {
// Mipmapped; repeating edges let tiling through "_MainTex_ST" work.
void Configure(FilterMode mode, GlTextureCache::Edges edges) {
    const GLint minify = mode == FilterMode::Point      ? GL_NEAREST_MIPMAP_NEAREST
                         : mode == FilterMode::Bilinear ? GL_LINEAR_MIPMAP_NEAREST
                                                        : GL_LINEAR_MIPMAP_LINEAR;
    // Applies to the texture bound now, so callers bind first.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                    mode == FilterMode::Point ? GL_NEAREST : GL_LINEAR);
    // With Repeat, u = 1.25 samples at 0.25; otherwise it stays on the edge texel.
    const GLint wrap = edges == GlTextureCache::Edges::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void Upload(int width, int height, const void* pixels) {
    // Overrides any row alignment set elsewhere: at 8, a row 3 pixels wide (12 bytes) would be
    // read as 16.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Both run bottom to top: the texture's first row is GL's t = 0.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // Only level 0 was just written; without this the smaller levels would be missing or stale.
    glGenerateMipmap(GL_TEXTURE_2D);
}
} // namespace

GlTextureCache::GlTextureCache(Edges edges) : _edges(edges) {
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    Configure(FilterMode::Point, _edges);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    Upload(1, 1, white);
}

GlTextureCache::~GlTextureCache() {
    for (auto& [id, texture] : _textures) glDeleteTextures(1, &texture.id);
    glDeleteTextures(1, &_white);
}

// Changes the active texture unit. White stands in for no texture because multiplying by it
// changes nothing.
void GlTextureCache::Bind(const Texture2D* texture, std::uint64_t frame) {
    if (!texture || texture->pixels().empty()) {
        glBindTexture(GL_TEXTURE_2D, _white);
        return;
    }
    glBindTexture(GL_TEXTURE_2D, Prepare(*texture, frame));
}

unsigned GlTextureCache::Prepare(const Texture2D& texture, std::uint64_t frame) {
    GpuTexture& gpu = _textures[texture.GetInstanceID()];
    gpu.lastUsed = frame;
    // A hit returns without binding; Bind does that itself.
    if (gpu.id && gpu.version == texture.version()) return gpu.id;
    if (!gpu.id) glGenTextures(1, &gpu.id);
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    static_assert(sizeof(Color32) == 4, "pixels upload as tightly packed RGBA");
    Configure(texture.filterMode(), _edges);
    Upload(texture.width(), texture.height(), texture.pixels().data());
    gpu.version = texture.version();
    return gpu.id;
}

void GlTextureCache::Collect(std::uint64_t frame, std::uint64_t framesKept) {
    for (auto it = _textures.begin(); it != _textures.end();) {
        // With framesKept 60, a texture last used in frame 100 survives frame 160 and goes in 161.
        // The subtraction is unsigned, so frame must not be below lastUsed.
        if (frame - it->second.lastUsed > framesKept) {
            glDeleteTextures(1, &it->second.id);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine::gl
