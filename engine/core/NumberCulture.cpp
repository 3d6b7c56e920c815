/*
 * Builds number conventions from ICU locale data and hands out references to shared, cached
 * instances. Current takes the override if one is set, else the culture that ForEnvironment picked
 * on first use. Both come from ForLocale, which normalizes the name, builds a culture at its first
 * request and falls back to the invariant one when ICU cannot supply it.
 */
#include "engine/core/NumberCulture.h"

#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

namespace engine {

namespace {

std::string Utf8Symbol(const icu::DecimalFormatSymbols& symbols,
                       icu::DecimalFormatSymbols::ENumberFormatSymbol which) {
    std::string text;
    symbols.getConstSymbol(which).toUTF8String(text);
    return text;
}

// "de-DE.UTF-8" -> "de_DE": the form ICU and the cache use.
std::string NormalizedLocaleName(std::string_view localeName) {
    // Without either mark find_first_of gives npos, and substr keeps the whole name.
    std::string name(localeName.substr(0, localeName.find_first_of(".@")));
    for (char& c : name)
        if (c == '-') c = '_';
    return name;
}

// Latin digits in every culture (the formats write ASCII digits), so the separators must be the
// ones that go with them: "@numbers=latn" keeps Arabic locales from answering Arabic-Indic marks.
std::unique_ptr<NumberCulture> BuildCulture(const std::string& name) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale(name.c_str());
    // A well-formed name of an unknown language is not bogus to ICU, but it has no three-letter
    // code.
    if (locale.isBogus() || std::strlen(locale.getISO3Language()) == 0) return nullptr;
    locale.setKeywordValue("numbers", "latn", status);
    icu::DecimalFormatSymbols symbols(locale, status);
    std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(locale, status));
    // ICU calls do nothing once the status holds a failure, so this one check covers the calls
    // above.
    if (U_FAILURE(status)) return nullptr;

    auto culture = std::make_unique<NumberCulture>();
    culture->name = name;
    culture->groupSeparator =
        Utf8Symbol(symbols, icu::DecimalFormatSymbols::kGroupingSeparatorSymbol);
    culture->decimalSeparator =
        Utf8Symbol(symbols, icu::DecimalFormatSymbols::kDecimalSeparatorSymbol);
    culture->negativeSign = Utf8Symbol(symbols, icu::DecimalFormatSymbols::kMinusSignSymbol);
    if (const auto* decimal = dynamic_cast<const icu::DecimalFormat*>(format.get())) {
        if (decimal->getGroupingSize() > 0) culture->groupSize = decimal->getGroupingSize();
        // Zero or less means there is no separate secondary size, so further groups take the
        // primary one. Neither size can end up 0, which AppendGrouped needs when it takes a
        // remainder.
        culture->secondaryGroupSize = decimal->getSecondaryGroupingSize() > 0
                                          ? decimal->getSecondaryGroupingSize()
                                          : culture->groupSize;
    }
    return culture;
}

const char* ProcessEnvironment(const char* variable) { return std::getenv(variable); }

// Read once: a device does not change its culture while the game runs.
const NumberCulture& EnvironmentCulture() {
    static const NumberCulture& culture = NumberCulture::ForEnvironment(&ProcessEnvironment);
    return culture;
}

// Null means no override. It points into the cultures kept by ForLocale or at the invariant one,
// so it owns nothing.
std::atomic<const NumberCulture*> currentOverride{nullptr};

} // namespace

const NumberCulture& NumberCulture::Invariant() {
    static const NumberCulture invariant{"", ",", ".", "-", 3, 3};
    return invariant;
}

const NumberCulture& NumberCulture::ForLocale(std::string_view localeName) {
    const std::string name = NormalizedLocaleName(localeName);
    if (name.empty() || name == "C" || name == "POSIX") return Invariant();

    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<NumberCulture>, std::less<>> cultures;
    std::lock_guard lock(mutex);
    auto found = cultures.find(name);
    // A failed build is stored as null, so an unknown name asks ICU only once.
    if (found == cultures.end()) found = cultures.emplace(name, BuildCulture(name)).first;
    return found->second ? *found->second : Invariant();
}

const NumberCulture& NumberCulture::ForEnvironment(EnvironmentLookup lookup) {
    // A value of "C" in LC_ALL ends the search at the invariant culture, even if LANG names
    // another.
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"})
        if (const char* value = lookup(variable); value && *value) return ForLocale(value);
    return Invariant();
}

const NumberCulture& NumberCulture::Current() {
    const NumberCulture* overridden = currentOverride.load(std::memory_order_acquire);
    return overridden ? *overridden : EnvironmentCulture();
}

// The exchange installs the new culture and saves the old one in a single step. Scopes must end in
// reverse order, or a stale culture would be put back.
ScopedCultureOverride::ScopedCultureOverride(std::string_view localeName)
    : _previous(currentOverride.exchange(&NumberCulture::ForLocale(localeName))) {}

ScopedCultureOverride::~ScopedCultureOverride() { currentOverride.store(_previous); }

} // namespace engine
