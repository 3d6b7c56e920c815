#pragma once
// `generate-interface MODEL.asset.json [--out FILE.h] [--namespace NS]`: writes the C++
// interface of a data model (korvane/Editing/DataModelInterfaceGenerator.h). With --out the
// header goes to FILE.h and the source beside it (FILE.cpp), each replaced whole; without it
// both are printed, the header first.
#include <string>

namespace tool {

struct GenerateInterfaceCommand {
    std::string model;         // the model's file; it must lie in the content folder
    std::string out;           // the header to write; empty: print
    std::string namespaceName; // the interface's namespace
    std::string assetsDir;     // the content folder, loaded as a whole (models refer to others)
};

// Returns 0; 2 after printing what is wrong with the model or the arguments; 1 when a file could
// not be written (the file that was there is kept whole).
int Run(const GenerateInterfaceCommand& command);

} // namespace tool
