#pragma once
// Abbreviates numbers from 10,000 up with K, M and B so they fit a price tag or a money counter:
// 12,345 is "12.3K", 1,234,567 "1,235K", 25,000,000,000 "25B": at least three figures, with the
// device culture's separators; smaller and negative numbers are written plainly.
#include "korvane/MVVM/NumbersFormatter.h"

namespace korvane::MVVM {

class BigNumbersFormatter : public NumbersFormatter {
public:
    using NumbersFormatter::Format;
    // `maxDigitsAfterPoint` applies only below 10,000, where FormatDefault writes the number.
    void Format(std::string& out, double value, int maxDigitsAfterPoint) const override;
};

} // namespace korvane::MVVM
