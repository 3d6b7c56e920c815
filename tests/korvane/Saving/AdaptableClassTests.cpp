// Adaptable classes inside saves: attribute values first, then the stored members; a round trip
// through the save system keeps every member; misuse is reported by name.
#include "engine/core/Exception.h"
#include "engine/core/LogCapture.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"
#include "engine/platform/Application.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "korvane/Saving/AdaptableClass.h"
#include "korvane/Saving/AdaptableClassCatalog.h"
#include "korvane/Saving/AdaptedValueAttribute.h"
#include "korvane/Saving/AdaptedValueProviderAttribute.h"
#include "korvane/Saving/SavePackage.h"
#include "korvane/Saving/SaveSystem.h"
#include "korvane/Saving/StaticContainer.h"
#include "tests/support/SaveProfile.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using korvane::Saving::AdaptableClass;
using korvane::Saving::AdaptedValueAttribute;
using korvane::Saving::AdaptedValueProviderAttribute;
namespace nrbf = engine::nrbf;

constexpr const char* kLibrary = "korvane.Saving.Runtime.Tests";

// The shared profile with three more members, each filled by another kind of attribute.
class Profile : public engine::test::SaveProfile {
public:
    float speed = 0;            // AdaptedValue 2 (an int, widened)
    std::int32_t maxLives = 0;  // from the property MaxLives
    std::int32_t bestCoins = 0; // from the unsaved field startCoins

    // Reflect does not list this one. A provider may read an unlisted member, but its target has
    // to be listed, as the MissingTarget case shows.
    std::int32_t startCoins = 100;
    // Depends on lives, so its result shows whether lives had its attribute value when the
    // provider ran: 3 gives 6.
    std::int32_t MaxLives() const { return lives * 2; }

    // The base call keeps lives and title in the list; without it the attributes below would name
    // fields that the class does not list.
    void Reflect(engine::Reflector& r) override {
        SaveProfile::Reflect(r);
        r.Field("speed", speed);
        r.Field("maxLives", maxLives);
        r.Field("bestCoins", bestCoins);
    }
};

// Each attribute names its target by the name given in Reflect. On FromSave lives becomes 3 and
// speed 2, then the providers fill title, maxLives and bestCoins, and the stored members come
// last.
ENGINE_REGISTER_TYPE(
    Profile, AdaptableClass, "TestAdaptableProfile", "korvane.Saving.Runtime.Tests.Profile",
    kLibrary, AdaptedValueAttribute("lives", 3), AdaptedValueAttribute("speed", 2),
    AdaptedValueProviderAttribute::Method("DefaultTitle", &Profile::DefaultTitle, "title"),
    AdaptedValueProviderAttribute::Property("MaxLives", &Profile::MaxLives, "maxLives"),
    AdaptedValueProviderAttribute::Field("startCoins", &Profile::startCoins, "bestCoins"));

// A save file of the profile as an older version of the class wrote it: only some members.
nrbf::Value OlderProfile(std::vector<nrbf::ClassMember> members) {
    // The library is the full assembly name while the type is registered under the bare kLibrary,
    // so reading has to take the one for the other.
    return nrbf::ClassInstance{
        {std::string(kLibrary) + ", Version=0.0.0.0, Culture=neutral, PublicKeyToken=null",
         "korvane.Saving.Runtime.Tests.Profile"},
        std::move(members)};
}

// Written and read back as a save file is: the reader resolves the class through the registry.
nrbf::Value ThroughAFile(const nrbf::Value& value) {
    nrbf::ReadOptions options;
    options.classes = &korvane::Saving::AdaptableClassCatalog::Instance();
    // The value is wrapped as the only entry of an array, since that is what a save file holds,
    // and taken out of entry 0 again.
    return nrbf::Read(nrbf::Write(nrbf::EntryArray{{"profile", value}}), options)
        .As<nrbf::EntryArray>()
        .at(0)
        .value;
}

TEST(AdaptableClass, MembersAFileLacksKeepTheirAttributeValuesAndStoredOnesOverwriteThem) {
    // coins and name are plain stored members, maxLives competes with a provider and title is a
    // stored null. retired has no expectation of its own: the read must simply get past it.
    const nrbf::Value older =
        ThroughAFile(OlderProfile({{"coins", nrbf::FieldType::Int32, 40},
                                   {"name", nrbf::FieldType::String, "Zo\u00eb"},
                                   {"maxLives", nrbf::FieldType::Int32, 9},
                                   {"title", nrbf::FieldType::String, nullptr},
                                   {"retired", nrbf::FieldType::Int32, 1}}));
    const Profile read = AdaptableClass::Read<Profile>(older);
    EXPECT_EQ(read.coins, 40);
    EXPECT_EQ(read.name, "Zo\u00eb");
    EXPECT_EQ(read.maxLives, 9); // stored, so the property's 6 is overwritten
    EXPECT_EQ(read.lives, 3);
    EXPECT_EQ(read.speed, 2.0f);
    EXPECT_EQ(read.title, "Rookie"); // a stored null sets nothing, as with the standard formatter
    EXPECT_EQ(read.bestCoins, 100);
    EXPECT_EQ(read.volume, 0.0f); // neither stored nor marked: as constructed
}

TEST(AdaptableClass, ProvidersReadMembersAfterTheAttributeValuesAreSet) {
    Profile read;
    read.FromSave(OlderProfile({}));
    // 3 * 2. A provider run before the attribute values would have seen lives at 0 and given 0.
    EXPECT_EQ(read.maxLives, 6); // MaxLives() saw lives == 3
}

TEST(AdaptableClass, ARoundTripKeepsEveryMember) {
    Profile profile;
    profile.coins = -5;
    profile.volume = 0.75f;
    profile.name = "";
    profile.tutorialDone = true;
    // Above the 32-bit range, so a member cut to 32 bits would not come back equal.
    profile.played = 1234567890123;
    profile.ratio = 0.1;
    profile.lives = 0; // differs from its attribute value: the stored 0 wins
    profile.speed = -1.5f;
    profile.title = "Boss";
    // The providers would give 6 here and 100 for bestCoins; the stored 1 and 7 have to win.
    profile.maxLives = 1;
    profile.bestCoins = 7;
    const nrbf::Value saved = profile.ToSave();
    const Profile read = AdaptableClass::Read<Profile>(ThroughAFile(saved));
    // Saving a copy of the profile also shows that copying loses no member, and comparing saves
    // covers every listed field at once.
    EXPECT_EQ(Profile(read).ToSave(), saved);
    // Create picks the type from the class named in the save and returns it through the base
    // class, so the cast checks which type was made.
    auto created = AdaptableClass::Create(ThroughAFile(saved));
    ASSERT_NE(dynamic_cast<Profile*>(created.get()), nullptr);
    EXPECT_EQ(created->ToSave(), saved);
}

// --- misuse -----------------------------------------------------------------------------------

class Unregistered : public AdaptableClass {};

class WithAVector : public AdaptableClass {
public:
    engine::Vector3 position;
    void Reflect(engine::Reflector& r) override { r.Field("position", position); }
};
ENGINE_REGISTER_TYPE(WithAVector, AdaptableClass, "TestAdaptableWithAVector",
                     "korvane.Saving.Runtime.Tests.WithAVector", kLibrary);

class OneNumber : public AdaptableClass {
public:
    std::int32_t value = 0;
    void Reflect(engine::Reflector& r) override { r.Field("value", value); }
};
class TextIntoNumber final : public OneNumber {};
// The attribute gives text to an Int32 field. Registering it is accepted; the mismatch is reported
// when an object is used.
ENGINE_REGISTER_TYPE(TextIntoNumber, AdaptableClass, "TestAdaptableTextIntoNumber",
                     "korvane.Saving.Runtime.Tests.TextIntoNumber", kLibrary,
                     AdaptedValueAttribute("value", "text"));
class MissingTarget final : public OneNumber {};
// value is a good source, but missing is no field of the class, so the provider has nowhere to put
// what it read.
ENGINE_REGISTER_TYPE(MissingTarget, AdaptableClass, "TestAdaptableMissingTarget",
                     "korvane.Saving.Runtime.Tests.MissingTarget", kLibrary,
                     AdaptedValueProviderAttribute::Field("value", &OneNumber::value, "missing"));

struct MisuseCase {
    const char* name;
    std::function<void()> run;
    std::string message;
};

TEST(AdaptableClass, MisuseIsReportedByName) {
    const nrbf::Value profile = Profile().ToSave();
    const std::vector<MisuseCase> cases = {
        {"unregistered", [] { Unregistered().ToSave(); },
         "is not registered; register it with ENGINE_REGISTER_TYPE"},
        {"unsupported field", [] { WithAVector().ToSave(); },
         "Field \"position\" of the adaptable class korvane.Saving.Runtime.Tests.WithAVector is a"},
        {"another class", [&] { WithAVector().FromSave(profile); },
         "Save value is the class korvane.Saving.Runtime.Tests.Profile from"},
        {"not a class", [] { Profile().FromSave(nrbf::Value(3)); },
         "Save value is Int32, not the class"},
        {"wrong member type",
         [] {
             // Built with the constructor because the factories Method, Property and Field leave
             // no choice of member type.
             AdaptedValueProviderAttribute odd("value", "Event",
                                               AdaptedValueProviderAttribute::MemberType(7),
                                               [](AdaptableClass&) { return nrbf::Value(1); });
             // The provider is run directly on an object, without a registration or a FromSave
             // around it.
             OneNumber target;
             odd.Read(target);
         },
         "Wrong member type"},
        {"stored member of the wrong type",
         [] {
             Profile().FromSave(OlderProfile({{"coins", nrbf::FieldType::String, "many"}}));
         },
         "Stored member \"coins\" of korvane.Saving.Runtime.Tests.Profile is String, which a field "
         "of type Int32"},
        {"attribute value of the wrong type",
         [] { TextIntoNumber().FromSave(TextIntoNumber().ToSave()); },
         "AdaptedValueAttribute gives field \"value\" of "
         "korvane.Saving.Runtime.Tests.TextIntoNumber a String value"},
        {"provider without its target", [] { MissingTarget().FromSave(MissingTarget().ToSave()); },
         "names field \"missing\", which the class does not list in Reflect()"},
    };
    for (const MisuseCase& c : cases) {
        try {
            c.run();
            // Reached only if run returned. An exception of another type is not caught here and
            // ends the test, so the later cases would not run.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const engine::Exception& error) {
            // A part is looked for, not the whole text, so the wording around it may change; the
            // names in it may not.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << c.name << ": " << error.what();
        }
    }
}

// --- through the save system ------------------------------------------------------------------

// A save holding one profile, nested in a package.
class ProfileSave final : public korvane::Saving::AdaptableSave {
public:
    Profile profile;
    // A plain constructed profile: lives is 0 here, not the 3 that reading from a save would set.
    void LoadDefault() override { profile = Profile(); }
    nrbf::EntryArray Serialize() override { return {{"profile", profile.ToSave()}}; }
    void Deserialize(const nrbf::EntryArray& entries) override {
        // Fills _runtimeData first because Find searches it. With no profile entry the current
        // profile stays as it is, unlike LoadDefault, which resets it.
        _runtimeData.FromSave(entries);
        if (const nrbf::Value* stored = _runtimeData.Find("profile"))
            profile = AdaptableClass::Read<Profile>(*stored);
    }
};

class AdaptableClassSaveTest : public engine::test::WorldTest {
protected:
    std::filesystem::path dataDir = engine::test::ScratchDir() / "data";
    engine::LogCapture log;
    korvane::Saving::SavePackage package;
    ProfileSave nested;

    void SetUp() override {
        engine::Application::SetPersistentDataPath(dataDir);
        package.SetSaveID(korvane::Saving::SaveID("Package"));
        nested.SetSaveID(korvane::Saving::SaveID("Profiles"));
        package._subSaves = {engine::Ref<korvane::Saving::SaveableBase>(&nested)};
    }
    // The path is global to the application; clearing it keeps this test's folder from the next
    // test.
    void TearDown() override { engine::Application::SetPersistentDataPath({}); }

    std::unique_ptr<korvane::Saving::SaveSystem> NewSystem() {
        auto made = std::make_unique<korvane::Saving::SaveSystem>();
        made->SetName("SaveSystem");
        made->_saves = {engine::Ref<korvane::Saving::SaveableBase>(&package)};
        made->Init();
        return made;
    }
};

TEST_F(AdaptableClassSaveTest, ProfilesInTheContainerAndInAPackageSurviveARestart) {
    auto system = NewSystem();
    Profile stored;
    stored.coins = 12;
    stored.name = "Ada";
    stored.lives = 1;
    korvane::Saving::SaveSystem::Container()->SetValue("profile", stored);
    nested.profile.played = 99;
    nested.profile.title = "Nested";
    system->SaveAll();

    // Overwritten in memory, so that 99 and Nested can only come from the file.
    nested.profile = Profile();
    // The right side runs first: the new system has finished Init before the old one is destroyed,
    // and that must not take the new container away.
    system = NewSystem();
    EXPECT_TRUE(log.Messages(engine::LogType::Error).empty());
    const Profile loaded = korvane::Saving::SaveSystem::Container()->GetValue<Profile>("profile");
    EXPECT_EQ(loaded.ToSave(), stored.ToSave());
    EXPECT_EQ(nested.profile.played, 99);
    EXPECT_EQ(nested.profile.title, "Nested");
    EXPECT_TRUE(nested.successfulyLoaded());
    // An absent key gives a profile as constructed, without the attribute values; with them lives
    // would be 3.
    EXPECT_EQ(korvane::Saving::SaveSystem::Container()->GetValue<Profile>("absent").lives, 0);
}

} // namespace
