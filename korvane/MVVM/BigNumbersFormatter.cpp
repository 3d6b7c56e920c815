#include "korvane/MVVM/BigNumbersFormatter.h"

#include "engine/core/NumberFormat.h"
#include "engine/reflect/TypeRegistry.h"

#include <array>

namespace korvane::MVVM {

namespace {

// From the largest range down; the first whose lower bound the value reaches decides. In each
// decade pair the lower one keeps a decimal ("12.3K") and the upper one groups ("123K"), so a
// number never shows more than three figures before the suffix below the next unit.
struct Abbreviation {
    double from;
    double unit;
    engine::FixedPattern pattern;
    char suffix;
};
constexpr std::array<Abbreviation, 6> kAbbreviations{{
    {1e11, 1e9, engine::kGroupedInteger, 'B'},
    {1e10, 1e9, engine::kOneOptionalDecimal, 'B'},
    {1e8, 1e6, engine::kGroupedInteger, 'M'},
    {1e7, 1e6, engine::kOneOptionalDecimal, 'M'},
    {1e5, 1e3, engine::kGroupedInteger, 'K'},
    {1e4, 1e3, engine::kOneOptionalDecimal, 'K'},
}};

} // namespace

void BigNumbersFormatter::Format(std::string& out, double value, int maxDigitsAfterPoint) const {
    for (const Abbreviation& row : kAbbreviations) {
        if (value >= row.from) {
            engine::AppendFixed(out, value / row.unit, row.pattern,
                                engine::NumberCulture::Current());
            out += row.suffix;
            return;
        }
    }
    FormatDefault(out, value, maxDigitsAfterPoint);
}

} // namespace korvane::MVVM

ENGINE_REGISTER_TYPE(korvane::MVVM::BigNumbersFormatter, korvane::MVVM::NumbersFormatter,
                     "BigNumbersFormatter", "korvane.MVVM.Runtime.BigNumbersFormatter",
                     "korvane.MVVM.Runtime");
