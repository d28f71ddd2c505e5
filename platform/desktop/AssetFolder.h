#pragma once
// Where the shipped content is, found from the program's own place so that the game starts from any
// working directory: installed (bin/ next to share/kelvarn/assets/), or beside a build (build/<preset>/bin/
// next to the repository's assets/).

#include <optional>
#include <string>

namespace Platform
{

/// The folder of the running program, ending in a slash; empty when the system does not say.
std::string ProgramFolder();

/// The assets folder seen from InProgramFolder; none when neither place has one.
std::optional<std::string> FindAssetFolder(const std::string& InProgramFolder);

} // namespace Platform
