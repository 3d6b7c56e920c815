#include "engine/render/gl/GlTextureCache.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include "engine/render/Texture2D.h"

namespace engine::gl {

namespace {
// Mipmapped, with repeating edges so tiling through "_MainTex_ST" works.
void Configure(FilterMode mode) {
    const GLint minify = mode == FilterMode::Point       ? GL_NEAREST_MIPMAP_NEAREST
                         : mode == FilterMode::Bilinear ? GL_LINEAR_MIPMAP_NEAREST
                                                        : GL_LINEAR_MIPMAP_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mode == FilterMode::Point ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

void Upload(int width, int height, const void* pixels) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Both run bottom to top: the texture's first row is GL's t = 0.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glGenerateMipmap(GL_TEXTURE_2D);
}
} // namespace

GlTextureCache::GlTextureCache() {
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    Configure(FilterMode::Point);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    Upload(1, 1, white);
}

GlTextureCache::~GlTextureCache() {
    for (auto& [id, texture] : _textures) glDeleteTextures(1, &texture.id);
    glDeleteTextures(1, &_white);
}

void GlTextureCache::Bind(const Texture2D* texture, std::uint64_t frame) {
    if (!texture || texture->pixels().empty()) {
        glBindTexture(GL_TEXTURE_2D, _white);
        return;
    }
    GpuTexture& gpu = _textures[texture->GetInstanceID()];
    gpu.lastUsed = frame;
    if (!gpu.id) glGenTextures(1, &gpu.id);
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    if (gpu.version != texture->version()) {
        static_assert(sizeof(Color32) == 4, "pixels upload as tightly packed RGBA");
        Configure(texture->filterMode());
        Upload(texture->width(), texture->height(), texture->pixels().data());
        gpu.version = texture->version();
    }
}

void GlTextureCache::Collect(std::uint64_t frame, std::uint64_t framesKept) {
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (frame - it->second.lastUsed > framesKept) {
            glDeleteTextures(1, &it->second.id);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine::gl
