/*
 * Supplies the save value of the suite's adaptable class and registers that class with the type
 * registry. The value and the registration must agree on the library and the full type name.
 */
#include "tests/interop/InteropProfile.h"

#include "engine/nrbf/KnownTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "korvane/Saving/AdaptedValueAttribute.h"
#include "korvane/Saving/AdaptedValueProviderAttribute.h"

namespace engine::nrbf::test {

Value InteropProfileValue(std::int32_t coins, float volume, Value name, bool tutorialDone,
                          std::int64_t played, double ratio, std::int32_t lives, Value title) {
    // Each entry is name, declared type, value. The two strings arrive as Value, so a null can be
    // passed while the declared type stays String.
    return ClassInstance{{std::string(kSavingLibrary), "korvane.Saving.Runtime.InteropProfile"},
                         {{"coins", FieldType::Int32, coins},
                          {"volume", FieldType::Single, volume},
                          {"name", FieldType::String, std::move(name)},
                          {"tutorialDone", FieldType::Boolean, tutorialDone},
                          {"played", FieldType::Int64, played},
                          {"ratio", FieldType::Double, ratio},
                          {"lives", FieldType::Int32, lives},
                          {"title", FieldType::String, std::move(title)}}};
}

} // namespace engine::nrbf::test

// Runs at namespace scope, outside any function. It ties the number 3 to lives and the
// DefaultTitle method to title.
ENGINE_REGISTER_TYPE(engine::nrbf::test::InteropProfile, korvane::Saving::AdaptableClass,
                     "InteropProfile", "korvane.Saving.Runtime.InteropProfile",
                     "korvane.Saving.Runtime", korvane::Saving::AdaptedValueAttribute("lives", 3),
                     korvane::Saving::AdaptedValueProviderAttribute::Method(
                         "DefaultTitle", &engine::nrbf::test::InteropProfile::DefaultTitle,
                         "title"));
