#include "engine/assets/ContentChecks.h"

#include <vector>

namespace engine {

namespace {
std::vector<ContentCheck>& Checks() {
    static std::vector<ContentCheck> checks;
    return checks;
}
} // namespace

void ContentChecks::Add(ContentCheck check) { Checks().push_back(std::move(check)); }

void ContentChecks::RunAll(const AssetStore& store, std::span<const std::string> buildList) {
    for (const ContentCheck& check : Checks()) check(store, buildList);
}

} // namespace engine
