#pragma once
// Writes the C++ interface of a data model: a DataModelInterface subclass with one member
// reference per member (Property<int>, Event<>, ...), pointed at its member by the GUID hash
// compiled into CacheMembers(), and a source file that registers it with what it was generated
// from, so content checks can tell when the model has changed since. The text is deterministic
// and already formatted as the code base formats it, so a committed interface can be compared
// with a fresh one byte for byte.
#include <string>

namespace korvane::MVVM {
class DataModel;
}

namespace korvane::Editing {

struct InterfaceOptions {
    // "korvane::<Area>" (registered under that area) or "game" / "game::..." (the game's names).
    std::string namespaceName = "korvane::MVVM";
    // How the source file includes the header ("korvane/SceneManagement/X.h").
    std::string headerInclude;
    // Named in the header's first comment ("levels/SceneManagerModel.asset.json").
    std::string modelPath;
};

struct GeneratedInterface {
    std::string className; // the model's name + "Interface"
    std::string header;
    std::string source;
};

// Throws ArgumentException naming the model and the member when the model cannot have an
// interface: a member of a kind without a reference type, a name that is no C++ identifier, two
// members of one name or one GUID hash, an empty entry, a namespace of another form.
GeneratedInterface GenerateInterface(const MVVM::DataModel& model, const InterfaceOptions& options);

} // namespace korvane::Editing
