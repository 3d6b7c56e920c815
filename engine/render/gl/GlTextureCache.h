#pragma once
// GPU copies of Texture2D images for the OpenGL back ends: uploaded on first use and again when
// the texture's version changes, freed when nobody bound them for a while. Textures without a
// copy bind a 1×1 white one, so a shader may always sample. The scene's copies repeat at their
// edges (for tiling); the 2D overlay's clamp, or filtering would bleed a sprite's opposite edge
// into its border. Construct and destroy it with the context current.
#include <cstdint>
#include <unordered_map>

namespace engine {
class Texture2D;
}

namespace engine::gl {

class GlTextureCache {
public:
    enum class Edges { Repeat, Clamp };

    explicit GlTextureCache(Edges edges = Edges::Repeat);
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // Binds texture (white for nullptr) to the active texture unit, uploading it first when
    // needed; frame marks it as used.
    void Bind(const Texture2D* texture, std::uint64_t frame);
    // The GL name of texture's copy, uploaded (and left bound) first when needed.
    unsigned Prepare(const Texture2D& texture, std::uint64_t frame);
    // Frees the copies not bound for more than framesKept frames up to frame.
    void Collect(std::uint64_t frame, std::uint64_t framesKept);
    std::size_t size() const { return _textures.size(); }

private:
    struct GpuTexture {
        unsigned id = 0;
        std::uint64_t version = ~std::uint64_t(0);
        std::uint64_t lastUsed = 0;
    };
    Edges _edges;
    unsigned _white = 0;
    std::unordered_map<int, GpuTexture> _textures; // by the texture's instance id
};

} // namespace engine::gl
