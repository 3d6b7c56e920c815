/*
 * Ties an element tree to a component's life. The constructor gives the panel its text measurer
 * and an empty root, Awake may replace that root from a layout file, enabling and disabling add
 * the document to UIDocuments and remove it, and Update drives the panel. Each root change goes
 * through SetRootVisualElement.
 */
#include "engine/ui/UIDocument.h"

#include "engine/assets/AssetStore.h"
#include "engine/loop/Time.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Font.h"
#include "engine/ui/LayoutFile.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UIDocuments.h"

ENGINE_REGISTER_TYPE(engine::UIDocument, engine::Component, "UIDocument", "engine.UIDocument",
                     "engine");

namespace engine {

UIDocument::UIDocument() {
    // Measured as drawn: with the drawing font, markup left out. Layout runs on the main thread
    // only, so one parse buffer serves every document.
    _panel.SetTextMeasurer([](std::string_view text, float fontSize) {
        static RichText rich;
        return MeasureText(rich.Parse(text, {}) ? rich.plain() : text, fontSize);
    });
    SetRootVisualElement(std::make_unique<VisualElement>());
}

VisualElement& UIDocument::SetRootVisualElement(std::unique_ptr<VisualElement> root) {
    if (!root) throw ArgumentNullException("Value cannot be null.", "root");
    VisualElement& top = _panel.visualTree();
    // _root is still null when the constructor calls this.
    if (_root) top.HierarchyRemove(*_root);
    // The document fills the panel.
    root->SetStyle([](Style& style) {
        // A flexGrow that the new root already sets inline is kept.
        if (!style.flexGrow) style.flexGrow = 1;
    });
    _root = &top.Add(std::move(root));
    return *_root;
}

VisualElement& UIDocument::LoadLayout(const std::filesystem::path& path) {
    std::filesystem::path file = path.is_absolute() ? path : AssetStore::Main().root() / path;
    // Load runs first, so if it throws, the current root stays in place.
    return SetRootVisualElement(LayoutFile::Load(file));
}

void UIDocument::Reflect(Reflector& r) {
    r.Field("sourceAsset", sourceAsset);
    r.Field("sortingOrder", sortingOrder);
}

void UIDocument::Awake() {
    if (!sourceAsset.empty()) LoadLayout(sourceAsset);
}

void UIDocument::OnEnable() { UIDocuments::Current().Add(*this); }

void UIDocument::OnDisable() {
    // UIDocuments may be gone by now, and then there is nothing to leave.
    if (UIDocuments* drawing = UIDocuments::CurrentOrNull()) drawing->Remove(*this);
}

void UIDocument::Update() { _panel.Update(Time::unscaledDeltaTime()); }

} // namespace engine
