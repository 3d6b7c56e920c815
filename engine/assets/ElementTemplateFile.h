#pragma once
// The ".template.json" file kind: an element template, one object tree copied at run time. The
// tree is built once when the assets load (so a broken template fails the load like any asset)
// into the dormant asset scene, where it never runs; Instantiate copies it. References to the
// file's path give its root object.
#include "engine/assets/AssetStore.h"

namespace engine {

class ElementTemplateFile final : public AssetFileKind {
public:
    std::string_view Suffix() const override { return ".template.json"; }
    std::unique_ptr<LoadedFile> Load(const std::string& file, const nlohmann::json& content,
                                     AssetReferences& references) override;
};

} // namespace engine
