/*
 * Builds a header toggle and a content element as direct children and shows the content while the
 * toggle is on. The hierarchy owns both; the members only point to them.
 */
#include "engine/ui/Foldout.h"

namespace engine {

Foldout::Foldout(std::string text, bool value) {
    auto toggle = std::make_unique<Toggle>(std::move(text), value);
    toggle->AddToClassList("foldout-toggle");
    _toggle = toggle.get();
    HierarchyInsert(0, std::move(toggle));
    auto content = std::make_unique<VisualElement>("contentContainer");
    content->AddToClassList("foldout-content");
    _content = content.get();
    HierarchyInsert(1, std::move(content));
    ShowContent(value);
    _toggle->valueChanged.Add([this](bool open) {
        ShowContent(open);
        valueChanged.Invoke(open);
    });
}

void Foldout::SetValueWithoutNotify(bool value) {
    _toggle->SetValueWithoutNotify(value);
    // The toggle raises no event here, so the content must be updated directly.
    ShowContent(value);
}

void Foldout::ShowContent(bool open) {
    _content->SetStyle([&](Style& style) {
        // Opening clears the inline value instead of setting one, leaving display to the style
        // sheets.
        style.display = open ? std::optional<DisplayStyle>{} : DisplayStyle::None;
    });
}

} // namespace engine
