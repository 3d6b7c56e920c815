#pragma once
// The number conventions of a culture: the separators and grouping that culture-aware number
// formats use. The device's culture comes from the environment (LC_ALL, then LC_NUMERIC, then
// LANG, as on a device); "C", "POSIX" and an unset environment mean the invariant culture. The
// separators come from ICU's locale data, so they do not depend on the glibc locales installed.
#include <string>
#include <string_view>

namespace engine {

struct NumberCulture {
    std::string name;             // "en_US", "" for the invariant culture
    std::string groupSeparator;   // UTF-8: "," in en_US, "." in de_DE, U+202F in fr_FR (ICU 72)
    std::string decimalSeparator; // UTF-8
    std::string negativeSign;     // UTF-8; a few cultures use U+2212 or add a direction mark
    int groupSize = 3;            // digits in the group next to the decimal separator
    int secondaryGroupSize = 3;   // digits in every further group (2 in en_IN: 12,34,567)

    // "," groups of three, "." and "-": what invariant formatting writes.
    static const NumberCulture& Invariant();
    // The culture of a locale name ("de_DE", "de-DE", "fr_FR.UTF-8", "sr_RS@latin"); the part
    // from '.' or '@' on is ignored. "C", "POSIX", "" and languages ICU does not know give the
    // invariant culture. Cultures are built once and kept: the reference stays valid.
    static const NumberCulture& ForLocale(std::string_view localeName);
    // The culture the environment names: the first of LC_ALL, LC_NUMERIC and LANG that is set and
    // not empty, as `lookup` (std::getenv on a device) reports them.
    using EnvironmentLookup = const char* (*)(const char* variable);
    static const NumberCulture& ForEnvironment(EnvironmentLookup lookup);
    // The device's culture: the override when one is in place, else the environment's, read once.
    // Cheap enough to call for every number formatted.
    static const NumberCulture& Current();
};

// Makes `Current()` answer the given culture until it goes out of scope (tests, a settings screen);
// overrides nest, each restoring the one before it. Not for use from several threads at once.
class ScopedCultureOverride {
public:
    explicit ScopedCultureOverride(std::string_view localeName);
    ~ScopedCultureOverride();
    ScopedCultureOverride(const ScopedCultureOverride&) = delete;
    ScopedCultureOverride& operator=(const ScopedCultureOverride&) = delete;

private:
    const NumberCulture* _previous;
};

} // namespace engine
