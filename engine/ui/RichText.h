#pragma once
// The markup element texts may carry, as log lines do: <color=red> (or #rrggbb) ... </color>
// changes the colour, nested; <b>, <i> and <size=...> with their closing tags are accepted and
// dropped (there is one face). Anything else that looks like a tag stays text. Parsing splits
// a text into its plain characters and runs of one colour; the storage is kept between calls.
#include "engine/math/Types.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class RichText {
public:
    struct Run {
        std::size_t offset = 0, length = 0; // in plain()
        Color color;
    };

    // False when text carries no markup: then draw it as it is (plain() and runs() are stale).
    bool Parse(std::string_view text, Color base);
    std::string_view plain() const { return _plain; }
    std::span<const Run> runs() const { return _runs; }

private:
    void Append(std::string_view text);

    std::string _plain;
    std::vector<Run> _runs;
    std::vector<Color> _colours;
};

} // namespace engine
