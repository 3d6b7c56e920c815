#pragma once
// A player profile for the save suites: an adaptable class with a member of each stored kind,
// listed in the order a C# class of the same shape declares them. It is not registered: each suite
// derives its own class and registers it under its own name with its own attributes (typically an
// AdaptedValue of 3 for `lives` and DefaultTitle as the provider of `title`).
#include "engine/reflect/Reflector.h"
#include "korvane/Saving/AdaptableClass.h"

#include <cstdint>
#include <string>

namespace engine::test {

class SaveProfile : public korvane::Saving::AdaptableClass {
public:
    std::int32_t coins = 0;
    float volume = 0;
    std::string name;
    bool tutorialDone = false;
    std::int64_t played = 0;
    double ratio = 0;
    std::int32_t lives = 0;
    std::string title;

    std::string DefaultTitle() const { return "Rookie"; }

    void Reflect(Reflector& r) override {
        r.Field("coins", coins);
        r.Field("volume", volume);
        r.Field("name", name);
        r.Field("tutorialDone", tutorialDone);
        r.Field("played", played);
        r.Field("ratio", ratio);
        r.Field("lives", lives);
        r.Field("title", title);
    }
};

} // namespace engine::test
