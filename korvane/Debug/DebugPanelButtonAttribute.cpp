/*
 * Turns the different ways of writing a button's place into one form: panel name, tab name and a
 * list of path elements. Constructors that take a path text split it directly, while those that
 * take a list of groups first join it with the button name and then split the result. Both routes
 * end in SplitPath, so the same rules for slashes and empty pieces apply to each.
 */
#include "korvane/Debug/DebugPanelButtonAttribute.h"

namespace korvane::Debug {

namespace {

// "a//b/" gives "a" and "b": the empty piece between the slashes is dropped, and the loop ends
// once nothing follows the last slash.
std::vector<std::string> SplitPath(std::string_view text) {
    std::vector<std::string> pieces;
    while (!text.empty()) {
        std::size_t slash = text.find('/');
        std::string_view piece = text.substr(0, slash);
        if (!piece.empty()) pieces.emplace_back(piece);
        // The last piece has no slash after it. Without this break, npos + 1 would wrap to 0,
        // nothing would be removed and the loop would not end.
        if (slash == std::string_view::npos) break;
        text.remove_prefix(slash + 1);
    }
    return pieces;
}

std::string JoinPath(std::initializer_list<std::string_view> groups, std::string_view buttonName) {
    std::string text;
    for (std::string_view group : groups) {
        text += group;
        text += '/';
    }
    text += buttonName;
    return text;
}

} // namespace

DebugPanelButtonAttribute::DebugPanelButtonAttribute(std::string_view pathText)
    : path(SplitPath(pathText)) {}

// With two texts the first is the tab; with three, the panel name comes in front of it.
DebugPanelButtonAttribute::DebugPanelButtonAttribute(std::string_view tabName,
                                                     std::string_view pathText)
    : tab(tabName), path(SplitPath(pathText)) {}

DebugPanelButtonAttribute::DebugPanelButtonAttribute(std::string_view panelName,
                                                     std::string_view tabName,
                                                     std::string_view pathText)
    : debugPanelName(panelName), tab(tabName), path(SplitPath(pathText)) {}

// A slash inside a group label adds a level: the groups {"A/B"} with the button "Run" give the
// same three elements as {"A", "B"} with "Run".
DebugPanelButtonAttribute::DebugPanelButtonAttribute(std::initializer_list<std::string_view> groups,
                                                     std::string_view buttonName)
    : path(SplitPath(JoinPath(groups, buttonName))) {}

DebugPanelButtonAttribute::DebugPanelButtonAttribute(std::string_view tabName,
                                                     std::initializer_list<std::string_view> groups,
                                                     std::string_view buttonName)
    : tab(tabName), path(SplitPath(JoinPath(groups, buttonName))) {}

DebugPanelButtonAttribute::DebugPanelButtonAttribute(std::string_view panelName,
                                                     std::string_view tabName,
                                                     std::initializer_list<std::string_view> groups,
                                                     std::string_view buttonName)
    : debugPanelName(panelName), tab(tabName), path(SplitPath(JoinPath(groups, buttonName))) {}

// Gives the normalized path, so a path written as "a//b" comes back as "a/b".
std::string DebugPanelButtonAttribute::PathText() const {
    std::string text;
    for (const std::string& piece : path) {
        if (!text.empty()) text += '/';
        text += piece;
    }
    return text;
}

} // namespace korvane::Debug
