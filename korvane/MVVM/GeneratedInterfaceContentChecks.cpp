// Load-time check of the generated model interfaces against the models they were generated
// from. An interface finds its members by compiled-in GUID hashes, so a model edited since (a
// member removed, its kind changed, one added) would only show as a logged empty reference or a
// failing cast in the running game; found at load it stops the game and the validator instead,
// naming the model, the interface and the member.
#include "engine/assets/AssetStore.h"
#include "engine/assets/ContentChecks.h"
#include "engine/core/Exception.h"
#include "engine/reflect/TypeRegistry.h"
#include "korvane/MVVM/DataModel.h"
#include "korvane/MVVM/GeneratedInterfaceAttribute.h"

#include <algorithm>

namespace korvane::MVVM {

namespace {

std::string FileOf(const engine::DataAsset& asset) {
    const std::string& path = asset.assetPath();
    return path.substr(0, path.find('#'));
}

std::string TypeNameOf(const DataModelMember& member) {
    const engine::TypeInfo* type = engine::TypeRegistry::FindFor(member);
    return type ? type->name : "unregistered type";
}

void CheckModelMatchesInterface(const DataModel& model, const engine::TypeInfo& interfaceType,
                                const GeneratedInterfaceAttribute& generated) {
    const std::string file = FileOf(model);
    const std::string where =
        " of the model " + model.name() + " and its interface " + interfaceType.fullName;
    const std::string fix = "; regenerate the interface (korvane-tool generate-interface " + file +
                            ") or restore the member";
    const auto& members = model.Members();
    for (const auto& expected : generated.members) {
        auto found = std::find_if(members.begin(), members.end(), [&](const auto& member) {
            return member && member->GUIDHash() == expected.guidHash;
        });
        if (found == members.end())
            throw engine::AssetException(file, model.name(), "_members",
                                         "no member has the GUID hash " +
                                             std::to_string(expected.guidHash) + " of member " +
                                             expected.name + where + fix);
        const std::string actual = TypeNameOf(**found);
        if (actual != expected.memberType)
            throw engine::AssetException(file, (*found)->name(), "type",
                                         "member " + expected.name + where + " is of type " +
                                             expected.memberType + " in the interface but " +
                                             actual + " in the model" + fix);
    }
    for (const auto& member : members) {
        if (!member) continue;
        const bool known =
            std::any_of(generated.members.begin(), generated.members.end(),
                        [&](const auto& m) { return m.guidHash == member->GUIDHash(); });
        if (!known)
            throw engine::AssetException(file, member->name(), "_guid",
                                         "member " + member->name() + where +
                                             " is in the model but not in the interface; "
                                             "regenerate the interface (korvane-tool "
                                             "generate-interface " +
                                             file + ")");
    }
}

[[maybe_unused]] const bool registered = [] {
    engine::ContentChecks::Add([](const engine::AssetStore& store, std::span<const std::string>) {
        const std::vector<DataModel*> models = store.FindAll<DataModel>();
        for (const engine::TypeInfo* type : engine::TypeRegistry::All()) {
            const auto* generated = type->GetAttribute<GeneratedInterfaceAttribute>();
            if (!generated) continue;
            for (const DataModel* model : models)
                if (GeneratedInterfaceAttribute::SourceGUIDOf(*model) == generated->sourceGUID)
                    CheckModelMatchesInterface(*model, *type, *generated);
        }
    });
    return true;
}();

} // namespace

} // namespace korvane::MVVM
