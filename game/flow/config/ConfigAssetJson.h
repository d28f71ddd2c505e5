#pragma once
// How the configuration's assets are read: strictly, as every data asset is, with errors that name the
// asset's file rather than its address. Include this only in the .cpp files that parse an asset.

#include "framework/meta/AssetRefJson.h"
#include "game/flow/config/ConfigCheck.h"

namespace Kelvarn
{

template <class T>
std::optional<T> ReadConfigAsset(std::string_view InText, const std::string& InAddress,
                                 std::vector<std::string>& OutErrors)
{
    return Tamblo::ReadDataAsset<T>(InText, ConfigCheck(InAddress).File(), OutErrors);
}

} // namespace Kelvarn
