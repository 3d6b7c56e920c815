#include "engine/nrbf/Reader.h"

#include "engine/nrbf/detail/GraphResolver.h"
#include "engine/nrbf/detail/RecordParser.h"

namespace engine::nrbf {

Value Read(std::span<const std::byte> data, const ReadOptions& options) {
    detail::RecordGraph graph = detail::RecordParser(data, options).Parse();
    // Real saves decode to a few times their size (a repeated key costs its length per reference);
    // the margin keeps them far from the limit while hostile sharing fails in milliseconds.
    const std::size_t budget = data.size() * 32 + (std::size_t{1} << 20);
    return detail::GraphResolver(graph, budget, options.maxDepth).ResolveRoot();
}

} // namespace engine::nrbf
