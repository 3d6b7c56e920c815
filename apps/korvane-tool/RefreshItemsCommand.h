#pragma once
// `refresh-items`: the groups' editor operation on a scene file. Every MenuGroup and TabGroup of
// the scene (or only those of one object) lists the item components of its direct children in
// child order; the _items fields that changed are written back, the rest of the file stays as it
// was written.
#include <string>

namespace tool {

struct RefreshItemsCommand {
    std::string scene;     // the scene file
    std::string object;    // name or path of the object with the group; empty: every group
    std::string assetsDir; // supplies element templates and assets the scene refers to
};

// Prints one line per group (its items, and the children it skipped for having no item) and
// returns 0; 1 when the file could not be written, 2 after printing the fault (file, object and
// problem) of broken content or usage.
int Run(const RefreshItemsCommand& command);

} // namespace tool
