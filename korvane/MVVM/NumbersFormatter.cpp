/*
 * Rounds a number first and then writes it in general form, so 0.125 with 2 digits becomes "0.12".
 * The overloads that return a string fill a local one through the appending overloads.
 */
#include "korvane/MVVM/NumbersFormatter.h"

#include "engine/core/NumberFormat.h"
#include "engine/reflect/TypeRegistry.h"

namespace korvane::MVVM {

void NumbersFormatter::Format(std::string& out, double value, int maxDigitsAfterPoint) const {
    FormatDefault(out, value, maxDigitsAfterPoint);
}

std::string NumbersFormatter::Format(double value, int maxDigitsAfterPoint) const {
    std::string text;
    // This is the virtual overload, so a subclass that overrides it also changes the string form.
    Format(text, value, maxDigitsAfterPoint);
    return text;
}

void NumbersFormatter::FormatDefault(std::string& out, double value, int digits) {
    engine::AppendGeneral(out, engine::RoundToDecimals(value, digits));
}

std::string NumbersFormatter::FormatDefault(double value, int digits) {
    std::string text;
    FormatDefault(text, value, digits);
    return text;
}

} // namespace korvane::MVVM

ENGINE_REGISTER_TYPE(korvane::MVVM::NumbersFormatter, void, "NumbersFormatter",
                     "korvane.MVVM.Runtime.NumbersFormatter", "korvane.MVVM.Runtime");
