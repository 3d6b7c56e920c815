/*
 * Composes the message of an asset fault and keeps its parts for separate access.
 */
#include "engine/core/Exception.h"

namespace engine {

namespace {
// Empty object and field parts drop out: "a.json", "", "objects", "missing" gives: a.json, field
// "objects": missing.
std::string DescribeAssetFault(const std::string& file, const std::string& object,
                               const std::string& field, const std::string& problem) {
    std::string text = file.empty() ? std::string("<unknown file>") : file;
    if (!object.empty()) text += ": object \"" + object + "\"";
    if (!field.empty()) text += ", field \"" + field + "\"";
    return text + ": " + problem;
}
} // namespace

// The base is initialised before the members, so the message is composed before the strings are
// moved away.
AssetException::AssetException(std::string file, std::string object, std::string field,
                               std::string problem)
    : Exception(DescribeAssetFault(file, object, field, problem)), _file(std::move(file)),
      _object(std::move(object)), _field(std::move(field)), _problem(std::move(problem)) {}

} // namespace engine
