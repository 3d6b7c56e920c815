/*
 * Records a frame's 2D drawing as a flat list of commands in call order. Text bytes go into one
 * shared string that commands refer to by offset, and a stack of clips supplies the rectangle
 * stored with each push and pop.
 */
#include "engine/render/DrawList2D.h"

#include "engine/core/Exception.h"

#include <algorithm>

namespace engine {

void DrawList2D::AddRect(Rect rect, Color colour, const Texture2D* texture, Rect uv) {
    Command& command = _commands.emplace_back();
    command.kind = Kind::Rect;
    command.rect = rect;
    command.color = colour;
    command.texture = texture;
    command.uv = uv;
}

void DrawList2D::AddText(Rect box, std::string_view text, float fontSize, Color colour,
                         TextAnchor anchor) {
    Command& command = _commands.emplace_back();
    command.kind = Kind::Text;
    command.rect = box;
    command.color = colour;
    command.fontSize = fontSize;
    command.anchor = anchor;
    // An offset stays valid when _text grows and moves its bytes; a pointer would not.
    command.textOffset = _text.size();
    command.textLength = text.size();
    _text.append(text);
}

void DrawList2D::PushClip(Rect clip) {
    if (!_clips.empty()) {
        const Rect& outer = _clips.back();
        float xMin = std::max(clip.xMin(), outer.xMin()),
              yMin = std::max(clip.yMin(), outer.yMin());
        float xMax = std::min(clip.xMax(), outer.xMax()),
              yMax = std::min(clip.yMax(), outer.yMax());
        // Disjoint clips collapse to zero size instead of a negative one: x 120 to 150 inside 0 to
        // 100 becomes 120 to 120.
        clip = Rect::MinMaxRect(xMin, yMin, std::max(xMin, xMax), std::max(yMin, yMax));
    }
    _clips.push_back(clip);
    Command& command = _commands.emplace_back();
    command.kind = Kind::PushClip;
    command.rect = clip;
}

void DrawList2D::PopClip() {
    if (_clips.empty()) throw InvalidOperationException("PopClip without a matching PushClip.");
    _clips.pop_back();
    Command& command = _commands.emplace_back();
    command.kind = Kind::PopClip;
    // Carries the clip that applies again, or an empty Rect when none is left.
    command.rect = _clips.empty() ? Rect{} : _clips.back();
}

std::string_view DrawList2D::TextOf(const Command& command) const {
    // The view is valid only until text is added or the list is cleared.
    return std::string_view(_text).substr(command.textOffset, command.textLength);
}

void DrawList2D::Clear() {
    _commands.clear();
    _clips.clear();
    _text.clear();
}

} // namespace engine
