#pragma once
// How a text applicator writes a number: the plain formatter rounds to the entry's decimals and
// writes the invariant general form; subclasses (BigNumbersFormatter) write other forms. Stateless,
// so one formatter can serve every block of every text.
#include "engine/core/Reflectable.h"

#include <string>

namespace korvane::MVVM {

class NumbersFormatter : public engine::Reflectable {
public:
    // Appends `value` with at most `maxDigitsAfterPoint` (0 to 15) decimals to `out`. The text
    // rebuild calls this every frame a number animates: implementations append into `out` and
    // allocate nothing else.
    virtual void Format(std::string& out, double value, int maxDigitsAfterPoint) const;
    std::string Format(double value, int maxDigitsAfterPoint) const;

    // `value` rounded to `digits` decimals with ties to even, written with at most 15 significant
    // digits, "." and no grouping, exponent form from 1E+15 up, no trailing zeros: 2.50 with 2
    // digits is "2.5", 2.5 with 0 digits "2". Throws ArgumentOutOfRangeException for digits
    // outside 0 to 15.
    static void FormatDefault(std::string& out, double value, int digits);
    static std::string FormatDefault(double value, int digits);
};

} // namespace korvane::MVVM
