#pragma once
// A field naming the component that shows a text: a canvas Text or a world-space TextMesh. In
// data it is a reference like any other ("#label", "#panel/Label"); a reference to an object
// takes the object's Text or TextMesh, and anything else fails the load naming the field.
//   TextTarget::Reflect(r, "_text", _text);
#include "engine/core/Ref.h"
#include "engine/reflect/Reflector.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/canvas/Text.h"

#include <string>
#include <string_view>

namespace korvane::MVVM {

// The type a load error names when a reference holds neither kind of text component.
struct TextOrTextMesh {};

class TextTarget {
public:
    TextTarget() = default;
    TextTarget(engine::ui::Text* text) : _text(text) {}
    TextTarget(engine::TextMesh* mesh) : _mesh(mesh) {}

    // The component, nullptr when none is set or it is gone.
    engine::Component* Get() const;
    explicit operator bool() const { return Get() != nullptr; }
    // The shown text; empty without a component.
    const std::string& Text() const;
    // Writes the text unless it already reads so (a copy only when it changes); nothing without
    // a component.
    void SetText(const std::string& text) const;
    // Takes a Text or a TextMesh (or nothing); false, unchanged, for anything else.
    bool Set(engine::Object* component);

    static void Reflect(engine::Reflector& r, std::string_view name, TextTarget& target);

private:
    engine::Ref<engine::ui::Text> _text;
    engine::Ref<engine::TextMesh> _mesh;
};

} // namespace korvane::MVVM
