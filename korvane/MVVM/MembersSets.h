/*
 * Plain records of property references, each listing its fields to a reflector under their own
 * names. CurrenciesMembersSet holds CurrencyMemberSet records by value, so its references sit one
 * level deeper.
 */
#pragma once
// Value records that group property references for code working with a fixed shape of model.
#include "korvane/MVVM/Property.h"

#include <cstdint>
#include <string>

namespace korvane::MVVM {

// Marks a members set.
class IMembersSet {
public:
    // Lets a set be destroyed through an IMembersSet pointer.
    virtual ~IMembersSet() = default;
};

struct ProgressBarMembersSet : IMembersSet {
    Property<float> Value;
    Property<float> MinValue;
    Property<float> MaxValue;
    // Not virtual and not part of IMembersSet, so it must be called on the concrete type. A new
    // field needs its own line here to be seen by a reflector.
    void Reflect(engine::Reflector& r) {
        r.Field("Value", Value);
        r.Field("MinValue", MinValue);
        r.Field("MaxValue", MaxValue);
    }
};

struct CurrencyMemberSet : IMembersSet {
    Property<std::int32_t> LevelCurrency;
    Property<std::string> CurrencyName;
    Property<std::int32_t> AllCurrency;
    void Reflect(engine::Reflector& r) {
        r.Field("LevelCurrency", LevelCurrency);
        r.Field("CurrencyName", CurrencyName);
        r.Field("AllCurrency", AllCurrency);
    }
};

struct CurrenciesMembersSet : IMembersSet {
    CurrencyMemberSet Coins;
    CurrencyMemberSet Crystals;
    CurrencyMemberSet AdditionalCurrency;
    void Reflect(engine::Reflector& r) {
        r.Field("Coins", Coins);
        r.Field("Crystals", Crystals);
        r.Field("AdditionalCurrency", AdditionalCurrency);
    }
};

} // namespace korvane::MVVM
