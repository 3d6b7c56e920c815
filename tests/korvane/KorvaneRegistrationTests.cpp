// Framework types registered by area keep the names save files store, byte for byte.
#include "engine/reflect/TypeRegistry.h"
#include "korvane/Core/EditorAttributes.h"
#include "korvane/Core/SubSystemsProjectSettings.h"
#include "korvane/MVVM/ComponentReferenceLink.h"
#include "korvane/MVVM/TypedEvents.h"
#include "korvane/Saving/SaveSystem.h"
#include "korvane/SceneManagement/WorldGraph.h"
#include "korvane/Tweening/PositionModule.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

TEST(KorvaneRegistration, TypesRegisteredByAreaKeepTheirStoredNames) {
    // A type_info can't be copied, so each row holds it by reference; the objects typeid names
    // live until the program ends, which keeps the references valid. In each row fullName is
    // library, a dot and name: "korvane.Saving.Runtime" and "SaveSystem" give
    // "korvane.Saving.Runtime.SaveSystem".
    const struct {
        const std::type_info& type;
        const char* name;
        const char* fullName;
        const char* library;
    } cases[] = {
        {typeid(korvane::Core::SubSystemsProjectSettings), "SubSystemsProjectSettings",
         "korvane.Core.Runtime.SubSystemsProjectSettings", "korvane.Core.Runtime"},
        // Declared in the data-model library, named in the core area.
        {typeid(korvane::MVVM::ComponentReferenceLink), "ComponentReferenceLink",
         "korvane.Core.Runtime.ComponentReferenceLink", "korvane.Core.Runtime"},
        {typeid(korvane::MVVM::IntEvent), "IntEvent", "korvane.MVVM.Runtime.IntEvent",
         "korvane.MVVM.Runtime"},
        {typeid(korvane::Saving::SaveSystem), "SaveSystem", "korvane.Saving.Runtime.SaveSystem",
         "korvane.Saving.Runtime"},
        {typeid(korvane::SceneManagement::WorldGraph), "WorldGraph",
         "korvane.SceneManagement.Runtime.WorldGraph", "korvane.SceneManagement.Runtime"},
        {typeid(korvane::Tweening::PositionModule), "PositionModule",
         "korvane.Tweening.Runtime.PositionModule", "korvane.Tweening.Runtime"},
    };
    for (const auto& c : cases) {
        const engine::TypeInfo* info = engine::TypeRegistry::Find(c.type);
        // The checks below read through info, so a type that isn't registered has to end the test
        // here, and the rows after it are then not checked. The name is streamed because the
        // failure would otherwise not show which row it came from.
        ASSERT_NE(info, nullptr) << c.name;
        EXPECT_EQ(info->name, c.name);
        EXPECT_EQ(info->fullName, c.fullName) << c.name;
        EXPECT_EQ(info->libraryName, c.library) << c.name;
    }
    // The first table row has already ended the test if this type is missing, so settings needs no
    // null check of its own.
    const auto* settings = engine::TypeRegistry::Find<korvane::Core::SubSystemsProjectSettings>();
    // Asserted rather than expected, because the next check dereferences the attribute.
    ASSERT_NE(settings->GetAttribute<korvane::Core::ProjectSettingsAttribute>(), nullptr);
    EXPECT_EQ(settings->GetAttribute<korvane::Core::ProjectSettingsAttribute>()->name, "SubSystems")
        << "attributes after the area still reach the registry";
}

} // namespace
