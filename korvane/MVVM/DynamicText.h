#pragma once
// An authored text with parts that show live values: the text is cut at the wildcards of its
// definitions into static blocks (kept as authored) and dynamic blocks (a value's text, or a
// smoothed number written by a formatter). The output is rebuilt only when a value is set or a
// number visibly moves, so a text whose values rest costs one pass over its lerpers per frame and
// allocates nothing.
#include "engine/core/Event.h"
#include "korvane/MVVM/DynamicTextLerper.h"
#include "korvane/MVVM/LerpSettings.h"
#include "korvane/MVVM/NumbersFormatter.h"

#include <any>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::MVVM {

class DynamicText {
public:
    // The decimals a number block may show: the range designers pick from.
    static constexpr int kMaxDigitsAfterPoint = 6;

    // One dynamic part of the text. `wildcart` is the piece of the authored text it replaces (its
    // first occurrence, compared ordinally); empty stands for the whole text.
    struct TextBlockDefenition {
        TextBlockDefenition(bool number, std::string piece, int digits = 0, bool smoothed = false)
            : wildcart(std::move(piece)), isNumber(number), digitsAfterPoint(digits),
              smooth(smoothed) {}

        std::string wildcart;
        bool isNumber;
        int digitsAfterPoint; // number blocks: 0 to kMaxDigitsAfterPoint
        bool smooth;          // number blocks: count towards new values
    };

    using Lerper = DynamicTextLerper;

    // A part of the output: static text, a dynamic value's text, or a smoothed number.
    struct TextBlock {
        static TextBlock Static(std::string value);
        static TextBlock DynamicText();
        static TextBlock DynamicNumber(Lerper lerper,
                                       std::shared_ptr<const NumbersFormatter> formatter);

        // Text blocks store the value's text; number blocks parse it and take it as the lerper's
        // target (finishing at once when `immediate`). Static blocks throw NotSupportedException;
        // a number block given no value or a text that is not a number throws FormatException.
        // `scratch` carries a number's text and is reused, so it stops allocating once grown.
        void SetValue(const std::any& value, bool immediate, std::string& scratch);
        void AppendTo(std::string& out) const;

        std::string _value;
        bool IsDynamic = false;
        bool IsNumber = false;
        std::optional<Lerper> NumberLerper;
        std::shared_ptr<const NumbersFormatter> Formatter;
    };

    // What makes a list of definitions unusable with a text, found before anything is built, so
    // the owner can report it when content loads, naming its own field.
    struct DefinitionProblem {
        enum class Kind { MissingWildcart, OverlappingWildcart, DigitsOutOfRange };
        std::size_t definition; // index into the definitions
        Kind kind;
        std::string message;
    };
    static std::optional<DefinitionProblem>
    FindProblem(std::string_view authoredText, std::span<const TextBlockDefenition> definitions);

    // Cuts `authoredText` into blocks: dynamic block k is the k-th wildcard in text order and takes
    // the k-th definition's settings, so list definitions in the order their wildcards occur.
    // Throws ArgumentException with the problem's message (ArgumentOutOfRangeException for the
    // digits) when FindProblem reports one, and ArgumentNullException without a formatter.
    // `lerpSettings` must outlive the text. The output stays empty until the first rebuild.
    DynamicText(std::string_view authoredText, std::span<const TextBlockDefenition> definitions,
                const LerpSettings& lerpSettings,
                std::shared_ptr<const NumbersFormatter> formatter);

    // Sets dynamic block `dynamicBlockIndex` (0, 1, ... as numbered above) without rebuilding the
    // output. KeyNotFoundException for an index that is not a block.
    void SetBlockValue(int dynamicBlockIndex, const std::any& value, bool immediate);
    // Sets blocks 0, 1, ... from `values` (not immediate) and rebuilds. Fewer values than blocks
    // throw ArgumentException without rebuilding; more throw KeyNotFoundException.
    void SetBlocksValues(std::span<const std::any> values);
    // Every number block writes with `formatter` from the next rebuild on.
    void SetFormatter(std::shared_ptr<const NumbersFormatter> formatter);

    // Writes every block into the output (reusing its storage) and raises Changed.
    void RebuildOutput();
    // Advances every number's smoothing by `delta` seconds; rebuilds once, and returns true, when
    // at least one number visibly moved.
    bool Advance(float delta);

    const std::string& Output() const { return _output; }
    int DynamicBlockCount() const { return static_cast<int>(_dynamicBlockToIndex.size()); }
    // Raised after every rebuild, also when the output reads as before.
    engine::Event<void()>& Changed() { return _changed; }

private:
    std::vector<TextBlock> _textBlocks;
    std::vector<std::size_t>
        _dynamicBlockToIndex;               // dynamic block number -> position in _textBlocks
    std::vector<std::size_t> _numberBlocks; // positions of the number blocks, for Advance
    std::string _output;
    std::string _scratch; // a value's text on its way into a block
    engine::Event<void()> _changed;
};

} // namespace korvane::MVVM
