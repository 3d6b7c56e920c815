/*
 * Keeps one text component in two typed references, of which Set fills at most one and empties the
 * other. Reads and writes try the canvas Text first, then the TextMesh. Reflect wraps the target
 * in a slot, so the reflector can read, test and assign the pair as a single reference.
 */
#include "korvane/MVVMComponents/TextTarget.h"

#include <memory>

namespace korvane::MVVM {

namespace {

// Text() returns a reference, so its empty result needs a string that outlives the call.
const std::string kNoText;

class TextTargetSlot final : public engine::RefSlot {
public:
    explicit TextTargetSlot(TextTarget& target) : _target(target) {}

    const std::type_info& TargetType() const override { return typeid(TextOrTextMesh); }
    engine::Object* Get() const override { return _target.Get(); }
    bool Accepts(const engine::Object* object) const override {
        return !object || dynamic_cast<const engine::ui::Text*>(object) ||
               dynamic_cast<const engine::TextMesh*>(object);
    }
    bool Set(engine::Object* object) override { return _target.Set(object); }
    std::unique_ptr<engine::RefSlot> Clone() const override {
        // The clone refers to the same target, which must therefore outlive it.
        return std::make_unique<TextTargetSlot>(_target);
    }

private:
    TextTarget& _target;
};

} // namespace

engine::Component* TextTarget::Get() const {
    if (engine::ui::Text* text = _text.Get()) return text;
    return _mesh.Get();
}

const std::string& TextTarget::Text() const {
    if (engine::ui::Text* text = _text.Get()) return text->text();
    if (engine::TextMesh* mesh = _mesh.Get()) return mesh->text();
    return kNoText;
}

void TextTarget::SetText(const std::string& text) const {
    if (engine::ui::Text* shown = _text.Get()) {
        if (shown->text() != text) shown->SetText(text);
    } else if (engine::TextMesh* mesh = _mesh.Get()) {
        if (mesh->text() != text) mesh->SetText(text);
    }
}

bool TextTarget::Set(engine::Object* component) {
    // A failed cast gives null, so a TextMesh empties _text and a null component empties both. The
    // check comes before either write, so a refused object changes nothing.
    auto* text = dynamic_cast<engine::ui::Text*>(component);
    auto* mesh = dynamic_cast<engine::TextMesh*>(component);
    if (component && !text && !mesh) return false;
    _text = engine::Ref<engine::ui::Text>(text);
    _mesh = engine::Ref<engine::TextMesh>(mesh);
    return true;
}

void TextTarget::Reflect(engine::Reflector& r, std::string_view name, TextTarget& target) {
    if (r.Intercept(name, &target, typeid(TextTarget))) return;
    TextTargetSlot slot(target);
    r.Reference(name, slot);
}

} // namespace korvane::MVVM
