/*
 * Cuts an authored text at its wildcards into static and dynamic blocks and joins them again into
 * one output string. CutSpans finds and checks the wildcard positions for both FindProblem and the
 * constructor, which builds the block list and two index lists into it. Values enter through
 * SetBlockValue or SetBlocksValues, number blocks hand them to a lerper, and Advance moves those
 * lerpers. The output is written only in RebuildOutput, so after SetBlockValue a new text shows
 * only once a rebuild has run.
 */
#include "korvane/MVVM/DynamicText.h"

#include "engine/core/Exception.h"
#include "engine/core/NumberFormat.h"
#include "korvane/MVVM/ValueText.h"

#include <fmt/format.h>

#include <algorithm>

namespace korvane::MVVM {

namespace {

// Offsets count characters of the authored text; definition keeps the index from before the sort,
// so that an overlap can be reported against the right entry.
struct Span {
    std::size_t start;
    std::size_t length;
    std::size_t definition;
};

std::string_view WildcartIn(std::string_view authoredText,
                            const DynamicText::TextBlockDefenition& definition) {
    return definition.wildcart.empty() ? authoredText : std::string_view(definition.wildcart);
}

// The spans of the wildcards in text order, or the first problem. `spans` is cleared first.
std::optional<DynamicText::DefinitionProblem>
CutSpans(std::string_view authoredText,
         std::span<const DynamicText::TextBlockDefenition> definitions, std::vector<Span>& spans) {
    using Problem = DynamicText::DefinitionProblem;
    spans.clear();
    spans.reserve(definitions.size());
    for (std::size_t i = 0; i < definitions.size(); ++i) {
        const auto& definition = definitions[i];
        // The digits are checked before the search, so a definition that fails both ways is
        // reported for its digits. Text blocks skip the check because they never use the field.
        if (definition.isNumber &&
            (definition.digitsAfterPoint < 0 ||
             definition.digitsAfterPoint > DynamicText::kMaxDigitsAfterPoint))
            return Problem{
                i, Problem::Kind::DigitsOutOfRange,
                fmt::format("Wildcart {} shows {} digits after the point; 0 to {} are possible",
                            definition.wildcart, definition.digitsAfterPoint,
                            DynamicText::kMaxDigitsAfterPoint)};
        const std::string_view wildcart = WildcartIn(authoredText, definition);
        // Two definitions with the same wildcard both find its first occurrence: in "10/10" two
        // entries "10" both start at 0 and are reported below as overlapping.
        const std::size_t start = authoredText.find(wildcart);
        if (start == std::string_view::npos)
            return Problem{i, Problem::Kind::MissingWildcart,
                           "Wildcart " + definition.wildcart + " not defined"};
        spans.push_back({start, wildcart.size(), i});
    }
    // A stable sort keeps definitions that start at the same place in list order, so the later one
    // is the one reported.
    std::stable_sort(spans.begin(), spans.end(),
                     [](const Span& a, const Span& b) { return a.start < b.start; });
    // Comparing neighbours is enough: the spans are sorted by start, and once each pair so far is
    // disjoint, no earlier span can reach past the one before.
    for (std::size_t k = 1; k < spans.size(); ++k) {
        const Span& before = spans[k - 1];
        const Span& span = spans[k];
        // Spans that share characters cannot both become blocks. (Empty spans, the whole of an
        // empty text, share none and become empty blocks side by side.)
        if (span.start < before.start + before.length)
            return Problem{
                span.definition, Problem::Kind::OverlappingWildcart,
                fmt::format("Wildcart {} overlaps wildcart {} in the text; each wildcart must be a "
                            "separate part of it",
                            WildcartIn(authoredText, definitions[span.definition]),
                            WildcartIn(authoredText, definitions[before.definition]))};
    }
    return std::nullopt;
}

} // namespace

DynamicText::TextBlock DynamicText::TextBlock::Static(std::string value) {
    TextBlock block;
    block._value = std::move(value);
    return block;
}

DynamicText::TextBlock DynamicText::TextBlock::DynamicText() {
    TextBlock block;
    block.IsDynamic = true;
    return block;
}

// Only this factory fills NumberLerper and Formatter. AppendTo and Advance use them unchecked, so
// IsNumber must not be set on a block made any other way.
DynamicText::TextBlock
DynamicText::TextBlock::DynamicNumber(Lerper lerper,
                                      std::shared_ptr<const NumbersFormatter> formatter) {
    TextBlock block;
    block.IsDynamic = true;
    block.IsNumber = true;
    block.NumberLerper.emplace(lerper);
    block.Formatter = std::move(formatter);
    return block;
}

void DynamicText::TextBlock::SetValue(const std::any& value, bool immediate, std::string& scratch) {
    if (!IsDynamic)
        throw engine::NotSupportedException(
            "A static text block shows its authored text and takes no value");
    if (!IsNumber) {
        _value.clear();
        AppendValueText(_value, value);
        return;
    }
    // The number takes the detour through its text, so a string that reads as a number is accepted
    // like a numeric value. A failed parse throws before the lerper is touched, and the block
    // keeps its old target.
    scratch.clear();
    AppendValueText(scratch, value);
    double number = 0;
    if (!engine::TryParseDouble(scratch, number))
        throw engine::FormatException(value.has_value()
                                          ? "A number block was given \"" + scratch +
                                                "\", which is not a number"
                                          : std::string("A number block was given no value"));
    NumberLerper->SetTargetValue(number);
    if (immediate) NumberLerper->Finish();
}

void DynamicText::TextBlock::AppendTo(std::string& out) const {
    if (IsNumber)
        Formatter->Format(out, NumberLerper->Current(), NumberLerper->MaxDigitsAfterPoint());
    else
        out += _value;
}

// Runs the same cut as the constructor and drops the spans, so definitions that pass here are not
// rejected there.
std::optional<DynamicText::DefinitionProblem>
DynamicText::FindProblem(std::string_view authoredText,
                         std::span<const TextBlockDefenition> definitions) {
    std::vector<Span> spans;
    return CutSpans(authoredText, definitions, spans);
}

DynamicText::DynamicText(std::string_view authoredText,
                         std::span<const TextBlockDefenition> definitions,
                         const LerpSettings& lerpSettings,
                         std::shared_ptr<const NumbersFormatter> formatter) {
    if (!formatter)
        throw engine::ArgumentNullException("A dynamic text needs a numbers formatter",
                                            "formatter");
    std::vector<Span> spans;
    if (auto problem = CutSpans(authoredText, definitions, spans)) {
        if (problem->kind == DefinitionProblem::Kind::DigitsOutOfRange)
            throw engine::ArgumentOutOfRangeException(problem->message, "definitions");
        throw engine::ArgumentException(problem->message, "definitions");
    }

    // At most one static block before each wildcard and one after the last: n wildcards give up to
    // 2n + 1 blocks.
    _textBlocks.reserve(2 * spans.size() + 1);
    _dynamicBlockToIndex.reserve(spans.size());
    std::size_t cursor = 0;
    for (std::size_t k = 0; k < spans.size(); ++k) {
        const Span& span = spans[k];
        // Skipped when a wildcard opens the text or directly follows another, so no empty static
        // block arises. "HP 10/20" with wildcards "10" and "20" becomes "HP ", dynamic, "/",
        // dynamic, and the index list holds 1 and 3.
        if (span.start > cursor)
            _textBlocks.push_back(
                TextBlock::Static(std::string(authoredText.substr(cursor, span.start - cursor))));
        // Block k takes the k-th definition's settings, whichever wildcard that definition named.
        const TextBlockDefenition& definition = definitions[k];
        // Taken before the block is pushed, when the size is still the position the block will
        // get.
        _dynamicBlockToIndex.push_back(_textBlocks.size());
        if (definition.isNumber) {
            _numberBlocks.push_back(_textBlocks.size());
            _textBlocks.push_back(TextBlock::DynamicNumber(
                Lerper(lerpSettings, definition.digitsAfterPoint, definition.smooth), formatter));
        } else {
            _textBlocks.push_back(TextBlock::DynamicText());
        }
        cursor = span.start + span.length;
    }
    if (cursor < authoredText.size())
        _textBlocks.push_back(TextBlock::Static(std::string(authoredText.substr(cursor))));
    // Room for the static text and a long number per number block, so counting texts do not
    // grow their output while they run.
    _output.reserve(authoredText.size() + 24 * _numberBlocks.size());
    _scratch.reserve(24);
}

void DynamicText::SetBlockValue(int dynamicBlockIndex, const std::any& value, bool immediate) {
    if (dynamicBlockIndex < 0 || dynamicBlockIndex >= DynamicBlockCount())
        throw engine::KeyNotFoundException(fmt::format(
            "The given key '{}' was not present in the dictionary.", dynamicBlockIndex));
    _textBlocks[_dynamicBlockToIndex[static_cast<std::size_t>(dynamicBlockIndex)]].SetValue(
        value, immediate, _scratch);
}

// Values are stored one by one before the count is checked, so blocks set ahead of a throw keep
// their new values while the output still shows the old text.
void DynamicText::SetBlocksValues(std::span<const std::any> values) {
    int index = 0;
    for (const std::any& value : values) SetBlockValue(index++, value, false);
    if (index != DynamicBlockCount())
        throw engine::ArgumentException(
            fmt::format("DynamicText initialized with {0} dynamic blocks, but updated with {1}",
                        DynamicBlockCount(), index),
            "values");
    RebuildOutput();
}

void DynamicText::SetFormatter(std::shared_ptr<const NumbersFormatter> formatter) {
    // Number blocks dereference their formatter on each rebuild, so null is refused before a block
    // is changed.
    if (!formatter)
        throw engine::ArgumentNullException("A dynamic text needs a numbers formatter",
                                            "formatter");
    for (std::size_t position : _numberBlocks) _textBlocks[position].Formatter = formatter;
}

// Changed is raised last, so a listener that reads Output() gets the complete new text.
void DynamicText::RebuildOutput() {
    _output.clear();
    for (const TextBlock& block : _textBlocks) block.AppendTo(_output);
    _changed.Invoke();
}

bool DynamicText::Advance(float delta) {
    bool changed = false;
    for (std::size_t position : _numberBlocks)
        changed |= _textBlocks[position].NumberLerper->Advance(delta);
    if (changed) RebuildOutput();
    return changed;
}

} // namespace korvane::MVVM
