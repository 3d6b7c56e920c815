#include "engine/assets/AssetCopy.h"

#include "engine/core/Exception.h"
#include "engine/reflect/JsonReader.h"
#include "engine/reflect/JsonWriter.h"
#include "engine/reflect/TypeRegistry.h"

#include <string>
#include <vector>

namespace engine {

std::unique_ptr<DataAsset> CopyAsset(const DataAsset& original) {
    const TypeInfo* type = TypeRegistry::FindFor(original);
    if (!type || type->IsAbstract())
        throw InvalidOperationException("Cannot copy " + original.ToString() +
                                        ": its type is not registered with a factory.");
    std::unique_ptr<Reflectable> created = type->factory();
    auto* asset = dynamic_cast<DataAsset*>(created.get());
    if (!asset)
        throw InvalidOperationException("Cannot copy " + original.ToString() + ": the type \"" +
                                        type->name + "\" does not make data assets.");
    std::unique_ptr<DataAsset> copy(asset);
    created.release();

    // References travel through the JSON as indices into this list, so they come back as the very
    // objects they were, whatever kind of object they name.
    std::vector<Object*> targets;
    JsonWriter writer([&](const Object& target) -> nlohmann::json {
        targets.push_back(const_cast<Object*>(&target));
        std::string text = std::to_string(targets.size() - 1);
        text.insert(text.begin(), '@');
        return text;
    });
    // Reflect() is not const: reflectors read and write through the same list of fields, and the
    // writer only reads.
    nlohmann::json fields = writer.Write(const_cast<DataAsset&>(original));

    JsonReadContext context{"(copy)", original.ToString(), {}};
    context.resolveReference = [&](const nlohmann::json& value, RefSlot& slot, const std::string&) {
        slot.Set(targets.at(std::stoul(value.get<std::string>().substr(1))));
    };
    JsonReader(fields, context).Read(*copy);
    copy->SetName(original.name());
    return copy;
}

} // namespace engine
