/*
 * Registers the interface type together with a description of its members: three properties and
 * four events, each given as a name, a number and a type name under one source GUID. GeneratedFrom
 * builds that description, and the registration at the bottom hands it over.
 */
#include "korvane/SceneManagement/SceneManagerModelInterface.h"

#include "korvane/KorvaneRegistration.h"
#include "korvane/MVVM/GeneratedInterfaceAttribute.h"

namespace korvane::SceneManagement {

namespace {

// What the interface was generated from, for the load-time check against the model.
korvane::MVVM::GeneratedInterfaceAttribute GeneratedFrom() {
    korvane::MVVM::GeneratedInterfaceAttribute generated;
    generated.sourceGUID = "4181ee23a3aaae4479a8f7d3fa8c053a";
    generated.members.push_back({"NextSceneGUID", 1566968654, "StringProperty"});
    generated.members.push_back({"CompletedLevelsCount", -1171757678, "IntProperty"});
    generated.members.push_back({"CurrentLevelNumber", 589813861, "IntProperty"});
    generated.members.push_back({"BeforeLevelLoaded", 1324386352, "VoidEvent"});
    generated.members.push_back({"AfterLevelLoaded", 2038706393, "VoidEvent"});
    generated.members.push_back({"BeforeLevelCompletion", 1717912226, "VoidEvent"});
    generated.members.push_back({"AfterLevelCompletion", 1563402720, "VoidEvent"});
    return generated;
}

} // namespace

} // namespace korvane::SceneManagement

// The macro stands outside the namespace, so names are written in full; GeneratedFrom is reachable
// because its unnamed namespace belongs to this same source file.
KORVANE_REGISTER_TYPE(korvane::SceneManagement::SceneManagerModelInterface,
                      korvane::MVVM::DataModelInterface, SceneManagement,
                      korvane::SceneManagement::GeneratedFrom());
