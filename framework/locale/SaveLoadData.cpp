/*
 * Copies a resource's bytes out as text; a missing catalogue, an unlisted name and a failed read
 * all give the same empty result.
 */
#include "framework/locale/SaveLoadData.h"

#include "engine/assets/Catalogue.h"

namespace Tamblo
{

std::optional<std::string> SaveLoadData::LoadTextFileFromRes(const std::string& InFileName)
{
    Engine::Catalogue* Assets = Engine::Catalogue::Current();
    if (!Assets || !Assets->Has(InFileName))
        return std::nullopt;
    const std::shared_ptr<const Engine::AssetFile> File = Assets->ReadFile(InFileName);
    if (!File)
        return std::nullopt;
    return File->Bytes;
}

} // namespace Tamblo
