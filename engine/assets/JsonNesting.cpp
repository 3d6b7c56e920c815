/*
 * Counts open brackets in the raw text in one pass and throws at the first one past the limit,
 * keeping the line and its start for the message. It uses a counter instead of recursion, so deep
 * text cannot use up the stack.
 */
#include "engine/assets/JsonNesting.h"

#include "engine/core/Exception.h"
#include "engine/reflect/ContentDepth.h"

namespace engine {

void CheckJsonNesting(std::string_view text, const std::string& shownName) {
    int depth = 0;
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        switch (text[i]) {
        case '\n':
            ++line;
            lineStart = i + 1;
            break;
        case '"':
            // Brackets inside strings don't nest.
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                // Skips the character after a backslash, so an escaped quote does not end the
                // string.
                if (text[i] == '\\') {
                    ++i;
                } else if (text[i] == '\n') {
                    ++line;
                    lineStart = i + 1;
                }
            }
            break;
        case '[':
        case '{':
            // Exactly kMaxContentDepth open brackets pass and the next one throws. The column
            // counts bytes, starting at 1.
            if (++depth > kMaxContentDepth)
                throw AssetException(
                    shownName, "", "",
                    "the JSON nests deeper than " + std::to_string(kMaxContentDepth) +
                        " levels of arrays and objects at line " + std::to_string(line) +
                        ", column " + std::to_string(i - lineStart + 1));
            break;
        case ']':
        case '}':
            // A stray closing bracket must not take the depth below 0, or later text could nest
            // that much deeper unnoticed.
            if (depth > 0) --depth;
            break;
        default:
            break;
        }
    }
}

} // namespace engine
