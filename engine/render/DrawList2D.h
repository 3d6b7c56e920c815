#pragma once
// The 2D drawing of one frame, on top of the scene: what the canvas, the element toolkit and the
// immediate-mode layer draw in the GUI stage. Coordinates are pixels of the drawable from its top
// left corner (y down). Commands draw in the order added; a clip limits the commands after it
// until its pop. Headless runs keep the list too, so tests can read what a frame would draw.
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/TextAnchor.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Texture2D;

class DrawList2D {
public:
    enum class Kind { Rect, Text, PushClip, PopClip };

    struct Command {
        Kind kind = Kind::Rect;
        Rect rect; // the area drawn, the text's box, or the clip
        Color color{1, 1, 1, 1};
        const Texture2D* texture = nullptr; // Rect: sampled over uv, or nullptr for plain colour
        Rect uv{0, 0, 1, 1}; // texture coordinates, (0, 0) at the image's bottom left
        float fontSize = 0;  // Text
        TextAnchor anchor = TextAnchor::UpperLeft;
        std::size_t textOffset = 0, textLength = 0;
    };

    void AddRect(Rect rect, Color colour, const Texture2D* texture = nullptr,
                 Rect uv = {0, 0, 1, 1});
    void AddText(Rect box, std::string_view text, float fontSize, Color colour,
                 TextAnchor anchor = TextAnchor::UpperLeft);
    // The clip is intersected with the enclosing one.
    void PushClip(Rect clip);
    void PopClip();

    std::span<const Command> commands() const { return _commands; }
    std::string_view TextOf(const Command& command) const;
    bool empty() const { return _commands.empty(); }
    // Keeps the storage, so a frame's drawing allocates nothing once warm.
    void Clear();

private:
    std::vector<Command> _commands;
    std::vector<Rect> _clips;
    std::string _text;
};

} // namespace engine
