/*
 * Finds the content folder by trying two places relative to the program's folder, the installed
 * one first.
 */
#include "platform/desktop/AssetFolder.h"

#include <SDL2/SDL.h>

#include <filesystem>

namespace Platform
{

std::string ProgramFolder()
{
    char* Base = SDL_GetBasePath();
    if (!Base)
        return {};
    std::string Folder(Base);
    SDL_free(Base);
    return Folder;
}

std::optional<std::string> FindAssetFolder(const std::string& InProgramFolder)
{
    namespace fs = std::filesystem;
    if (InProgramFolder.empty())
        return std::nullopt;
    const fs::path Program(InProgramFolder);
    std::error_code Error;
    // From /opt/k/bin/ the first candidate resolves to /opt/k/share/kelvarn/assets; from
    // /src/build/x/bin/ the second resolves to /src/assets.
    for (const fs::path& Candidate : {Program / "../share/kelvarn/assets", Program / "../../../assets"})
        if (fs::is_directory(Candidate, Error))
            return fs::weakly_canonical(Candidate, Error).string();
    return std::nullopt;
}

} // namespace Platform
