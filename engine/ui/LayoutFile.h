#pragma once
// Reads an element tree from a small JSON layout file:
//
//   { "styleSheets": ["DebugPanel.uss"],
//     "root": { "name": "DebugPanel", "classes": ["debug-panel"], "style": { "flex-grow": "1" },
//               "children": [ { "name": "TabsContainer", "style": { "flex-direction": "row" } },
//                             { "type": "Label", "name": "Title", "text": "Debug" },
//                             { "name": "ContentContainer" } ] } }
//
// Element keys: "type" (VisualElement, Label, Button, RepeatButton, Toggle, DropdownField,
// Foldout, ListView; default VisualElement), "name", "classes", "text" (a label's or button's
// text, a toggle's or drop-down's label, a foldout's title), "style" (inline declarations in
// the style sheet language) and "children". Style sheet paths are relative to the layout file and
// are attached to the root. Faults throw AssetException naming the file, the element path and
// what is wrong.
#include "engine/ui/VisualElement.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class LayoutFile {
public:
    static std::unique_ptr<VisualElement> Load(const std::filesystem::path& path);
    // text holds the file's content; file names it in errors; style sheets are read relative
    // to folder.
    static std::unique_ptr<VisualElement> Parse(std::string_view text, const std::string& file,
                                                const std::filesystem::path& folder);
};

} // namespace engine
