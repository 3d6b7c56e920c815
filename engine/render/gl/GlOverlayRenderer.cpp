#include "engine/render/gl/GlOverlayRenderer.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include "engine/core/Exception.h"
#include "engine/render/Font.h"
#include "engine/render/Texture2D.h"

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine::gl {

namespace {

constexpr std::uint64_t kFramesKeptUnused = 120;

// Dear ImGui works on a process-wide current context; ours is current only inside our calls, so
// other ImGui users (a debug tool) keep theirs.
class ContextScope {
public:
    explicit ContextScope(ImGuiContext* context) : _previous(ImGui::GetCurrentContext()) {
        ImGui::SetCurrentContext(context);
    }
    ~ContextScope() { ImGui::SetCurrentContext(_previous); }
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

private:
    ImGuiContext* _previous;
};

ImU32 ToImColor(Color colour) { return ImGui::ColorConvertFloat4ToU32(ImVec4(colour.r, colour.g, colour.b, colour.a)); }

} // namespace

struct GlOverlayRenderer::State {
    struct GpuTexture {
        unsigned id = 0;
        std::uint64_t version = ~std::uint64_t(0);
        std::uint64_t lastUsed = 0;
    };

    ImGuiContext* context = nullptr;
    const Font* font = nullptr;
    std::unordered_map<int, GpuTexture> textures; // by the texture's instance id
    std::vector<Font::PlacedLine> lines;
    std::uint64_t frame = 0;

    unsigned Upload(const Texture2D& texture) {
        GpuTexture& gpu = textures[texture.GetInstanceID()];
        gpu.lastUsed = frame;
        if (gpu.id && gpu.version == texture.version()) return gpu.id;
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        if (!gpu.id) glGenTextures(1, &gpu.id);
        glBindTexture(GL_TEXTURE_2D, gpu.id);
        // Unlike the scene's copies (GlTextureCache: repeating, for tiling), 2D images clamp at
        // their edges, or filtering would bleed the opposite edge into a sprite's border.
        const GLint filter = texture.filterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Rows go up as they are stored (bottom first), so texture coordinate t = 0 is the bottom
        // of the image, as the draw list's uv says.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texture.pixels().data());
        glBindTexture(GL_TEXTURE_2D, GLuint(bound));
        gpu.version = texture.version();
        return gpu.id;
    }

    void FreeUnused() {
        for (auto it = textures.begin(); it != textures.end();) {
            if (frame - it->second.lastUsed > kFramesKeptUnused) {
                glDeleteTextures(1, &it->second.id);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
    }

    void Fill(ImDrawList& draw, const DrawList2D& list) {
        for (const DrawList2D::Command& command : list.commands()) {
            const Rect& r = command.rect;
            switch (command.kind) {
            case DrawList2D::Kind::Rect:
                if (r.width <= 0 || r.height <= 0) break;
                if (command.texture) {
                    const Rect& uv = command.uv;
                    const auto id = reinterpret_cast<ImTextureID>(std::intptr_t(Upload(*command.texture)));
                    // The list's uv has y up and the screen has y down: the rect's top edge shows uv's top.
                    draw.AddImage(id, {r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, {uv.xMin(), uv.yMax()},
                                  {uv.xMax(), uv.yMin()}, ToImColor(command.color));
                } else {
                    draw.AddRectFilled({r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, ToImColor(command.color));
                }
                break;
            case DrawList2D::Kind::Text: {
                const std::string_view text = list.TextOf(command);
                font->LayOut(r, text, command.fontSize, command.anchor, lines);
                ImFont& face = font->FaceFor(command.fontSize);
                for (const Font::PlacedLine& line : lines) {
                    const char* begin = text.data() + line.offset;
                    draw.AddText(&face, command.fontSize, {line.position.x, line.position.y}, ToImColor(command.color),
                                 begin, begin + line.length);
                }
                break;
            }
            case DrawList2D::Kind::PushClip:
                draw.PushClipRect({r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, false);
                break;
            case DrawList2D::Kind::PopClip:
                draw.PopClipRect();
                break;
            }
        }
    }
};

GlOverlayRenderer::GlOverlayRenderer() : _state(std::make_unique<State>()) {
    _state->font = &Font::Default();
    _state->context = ImGui::CreateContext(&_state->font->atlas());
    ContextScope scope(_state->context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
        ImGui::DestroyContext(_state->context);
        _state->context = nullptr;
        throw InvalidOperationException("Dear ImGui's OpenGL 3 back end does not start in this context.");
    }
}

GlOverlayRenderer::~GlOverlayRenderer() {
    if (!_state->context) return;
    {
        ContextScope scope(_state->context);
        for (auto& [id, texture] : _state->textures) glDeleteTextures(1, &texture.id);
        ImGui_ImplOpenGL3_Shutdown();
    }
    ImGui::DestroyContext(_state->context);
}

void GlOverlayRenderer::Draw(const DrawList2D& list, int width, int height) {
    ++_state->frame;
    if (width > 0 && height > 0 && !list.empty()) {
        ContextScope scope(_state->context);
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(float(width), float(height));
        io.DisplayFramebufferScale = ImVec2(1, 1);
        io.DeltaTime = 1.0f / 60.0f; // nothing animates; ImGui only insists on a positive step
        ImGui_ImplOpenGL3_NewFrame();
        ImGui::NewFrame();
        _state->Fill(*ImGui::GetForegroundDrawList(), list);
        ImGui::Render();
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    }
    _state->FreeUnused();
}

} // namespace engine::gl
