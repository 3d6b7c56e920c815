/*
 * Turns a DrawList2D into Dear ImGui draw commands and has ImGui's OpenGL 3 back end render them.
 * Draw sets up an ImGui frame at the target's size, State::Fill translates the commands in list
 * order into the foreground draw list, and the result is rendered before the texture cache drops
 * old entries. ContextScope wraps the ImGui frame and the back end's start and shutdown, since
 * those act on whichever context is current.
 */
#include "engine/render/gl/GlOverlayRenderer.h"

#include "engine/core/Exception.h"
#include "engine/render/Font.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/GlTextureCache.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <cstdint>
#include <vector>

namespace engine::gl {

namespace {

// Counted in Draw calls, since State::frame advances once in each.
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

ImU32 ToImColor(Color colour) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(colour.r, colour.g, colour.b, colour.a));
}

} // namespace

struct GlOverlayRenderer::State {
    ImGuiContext* context = nullptr;
    const Font* font = nullptr;
    GlTextureCache textures{GlTextureCache::Edges::Clamp};
    // Scratch that LayOut fills for one text command at a time.
    std::vector<Font::PlacedLine> lines;
    std::uint64_t frame = 0;

    void Fill(ImDrawList& draw, const DrawList2D& list) {
        for (const DrawList2D::Command& command : list.commands()) {
            const Rect& r = command.rect;
            switch (command.kind) {
            case DrawList2D::Kind::Rect:
                // Leaves before Prepare, so a rect with no area asks for no texture.
                if (r.width <= 0 || r.height <= 0) break;
                if (command.texture) {
                    const Rect& uv = command.uv;
                    // ImGui treats the id as opaque; its OpenGL back end reads it as a GL texture
                    // name, which is what Prepare has to return.
                    const auto id = reinterpret_cast<ImTextureID>(
                        std::intptr_t(textures.Prepare(*command.texture, frame)));
                    // The list's uv has y up and the screen has y down: the rect's top edge shows
                    // uv's top.
                    draw.AddImage(id, {r.xMin(), r.yMin()}, {r.xMax(), r.yMax()},
                                  {uv.xMin(), uv.yMax()}, {uv.xMax(), uv.yMin()},
                                  ToImColor(command.color));
                } else {
                    draw.AddRectFilled({r.xMin(), r.yMin()}, {r.xMax(), r.yMax()},
                                       ToImColor(command.color));
                }
                break;
            case DrawList2D::Kind::Text: {
                const std::string_view text = list.TextOf(command);
                font->LayOut(r, text, command.fontSize, command.anchor, lines);
                ImFont& face = font->FaceFor(command.fontSize);
                for (const Font::PlacedLine& line : lines) {
                    // Lines are byte ranges of the command's text, so nothing is copied and no
                    // terminator is needed.
                    const char* begin = text.data() + line.offset;
                    draw.AddText(&face, command.fontSize, {line.position.x, line.position.y},
                                 ToImColor(command.color), begin, begin + line.length);
                }
                break;
            }
            case DrawList2D::Kind::PushClip:
                // False uses the rect as given instead of narrowing it to the enclosing clip. Each
                // push needs its pop in the list, as ImGui keeps these on a stack.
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
    // Null names keep ImGui from using its settings and log files.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
        ImGui::DestroyContext(_state->context);
        _state->context = nullptr;
        throw InvalidOperationException(
            "Dear ImGui's OpenGL 3 back end does not start in this context.");
    }
}

GlOverlayRenderer::~GlOverlayRenderer() {
    if (!_state->context) return;
    {
        // The back end keeps its data in the context, so it shuts down while that context is
        // current and before it is destroyed.
        ContextScope scope(_state->context);
        ImGui_ImplOpenGL3_Shutdown();
    }
    ImGui::DestroyContext(_state->context);
}

void GlOverlayRenderer::Draw(const DrawList2D& list, int width, int height) {
    // Advances even when nothing is drawn, so textures keep ageing while the list is empty and
    // Collect can drop them.
    ++_state->frame;
    if (width > 0 && height > 0 && !list.empty()) {
        ContextScope scope(_state->context);
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(float(width), float(height));
        io.DisplayFramebufferScale = ImVec2(1, 1);
        io.DeltaTime = 1.0f / 60.0f; // nothing animates; ImGui only insists on a positive step
        ImGui_ImplOpenGL3_NewFrame();
        ImGui::NewFrame();
        // The foreground list needs no ImGui window around it.
        _state->Fill(*ImGui::GetForegroundDrawList(), list);
        ImGui::Render();
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    }
    _state->textures.Collect(_state->frame, kFramesKeptUnused);
}

} // namespace engine::gl
