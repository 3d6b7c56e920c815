// Game types registered from their class name keep the names save files store, byte for byte.
#include "engine/reflect/TypeRegistry.h"
#include "game/track/PathCatmullRomConverter.h"
#include "game/track/PathMaker.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

TEST(GameRegistration, GameTypesKeepTheirStoredNames) {
    // The type_info is held by reference because it cannot be copied; typeid's objects last until
    // the program ends.
    const struct {
        const std::type_info& type;
        const char* name;
        const char* fullName;
    } cases[] = {
        {typeid(game::PathMaker), "PathMaker", "Game.Scripts.Runtime.PathMaker"},
        {typeid(game::PathCatmullRomConverter), "PathCatmullRomConverter",
         "Game.Scripts.Runtime.PathCatmullRomConverter"},
    };
    for (const auto& c : cases) {
        const engine::TypeInfo* info = engine::TypeRegistry::Find(c.type);
        // Ends the test on an unregistered type, since the checks below dereference info.
        ASSERT_NE(info, nullptr) << c.name;
        EXPECT_EQ(info->name, c.name);
        EXPECT_EQ(info->fullName, c.fullName) << c.name;
        EXPECT_EQ(info->libraryName, "Game") << c.name;
        // Compares addresses, not names: the base must be the very TypeInfo the registry returns
        // for Component.
        EXPECT_EQ(info->Base(), engine::TypeRegistry::Find<engine::Component>()) << c.name;
    }
}

} // namespace
