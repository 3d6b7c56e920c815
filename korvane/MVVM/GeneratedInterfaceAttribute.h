#pragma once
// What a generated model interface (korvane-tool generate-interface) was generated from, attached
// to its registered type: the model's asset GUID and, per member reference, its field name, the
// member's GUID hash and the member's registered type. Content checks compare it with the loaded
// model, so a model edited after its interface was generated stops the load instead of leaving
// references empty at run time.
#include "engine/assets/DataAsset.h"

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

namespace korvane::MVVM {

struct GeneratedInterfaceAttribute {
    struct Member {
        std::string name;       // the interface's field ("CurrentLevelNumber")
        std::int32_t guidHash;  // the model member's GUID hash
        std::string memberType; // the model member's registered type ("IntProperty")
    };

    std::string sourceGUID; // the model's asset GUID as 32 hexadecimal digits, no hyphens
    std::vector<Member> members;

    // A model's asset GUID in the form sourceGUID and GetSourceGUID() have.
    static std::string SourceGUIDOf(const engine::DataAsset& model) {
        std::string digits;
        for (char c : model.assetGuid())
            if (c != '-') digits += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return digits;
    }
};

} // namespace korvane::MVVM
