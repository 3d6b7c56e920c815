/*
 * Splits marked-up text into plain characters and coloured runs. Parse walks the tags, keeps a
 * stack of colours whose bottom entry is the base, and hands the text between tags to Append,
 * which extends the last run or opens a new one. An unknown tag goes through Append as well, so it
 * stays visible.
 */
#include "engine/ui/RichText.h"

#include "engine/ui/StyleSheet.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

constexpr std::array<std::string_view, 5> kDroppedTags{"b", "/b", "i", "/i", "/size"};

std::string_view Unquoted(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

} // namespace

void RichText::Append(std::string_view text) {
    if (text.empty()) return;
    // A dropped tag such as bold leaves the colour alone, so the text after it joins the same run.
    if (_runs.empty() || _runs.back().color != _colours.back() ||
        _runs.back().offset + _runs.back().length != _plain.size())
        _runs.push_back({_plain.size(), 0, _colours.back()});
    _plain.append(text);
    _runs.back().length += text.size();
}

bool RichText::Parse(std::string_view text, Color base) {
    if (text.find('<') == std::string_view::npos) return false;
    _plain.clear();
    _runs.clear();
    _colours.assign(1, base);
    bool marked = false;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('<', at);
        const std::size_t close = open == std::string_view::npos ? open : text.find('>', open);
        if (close == std::string_view::npos) break;
        Append(text.substr(at, open - at));
        const std::string_view tag = text.substr(open + 1, close - open - 1);
        Color colour;
        bool known = true;
        if (tag.starts_with("color=") &&
            StyleSheet::TryParseColor(Unquoted(tag.substr(6)), colour)) {
            _colours.push_back(colour);
        } else if (tag == "/color") {
            // The base colour is never popped, so a surplus closing tag is just dropped and Append
            // can rely on back().
            if (_colours.size() > 1) _colours.pop_back();
        } else if (!tag.starts_with("size=") &&
                   std::find(kDroppedTags.begin(), kDroppedTags.end(), tag) == kDroppedTags.end()) {
            known = false;
        }
        if (!known) Append(text.substr(open, close - open + 1));
        marked = marked || known;
        at = close + 1;
    }
    // Takes what follows the last complete tag, including a '<' that has no '>' after it.
    Append(text.substr(std::min(at, text.size())));
    return marked;
}

} // namespace engine
