/*
 * Fetches an asset's text from the current catalogue, as the reader that AssetRef gives to its
 * cache.
 */
#include "framework/meta/AssetRef.h"

#include "engine/assets/Catalogue.h"
#include "engine/core/Log.h"

namespace Tamblo::Detail
{

std::optional<std::string> ReadAssetText(const std::string& InAddress)
{
    Engine::Catalogue* Assets = Engine::Catalogue::Current();
    if (!Assets)
    {
        Engine::Log::Error(fmt::format("There is no asset catalogue to read {} from.", InAddress));
        return std::nullopt;
    }
    std::shared_ptr<const Engine::AssetFile> File = Assets->ReadFile(InAddress);
    // Unlike a missing catalogue, a missing file is not logged here.
    if (!File)
        return std::nullopt;
    return File->Bytes;
}

} // namespace Tamblo::Detail
