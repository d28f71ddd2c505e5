/*
 * Maps the general settings to their JSON key and parses them with the reader that the
 * configuration's assets share, so that errors name the asset's file.
 */
#include "game/flow/config/GeneralConfig.h"

#include "game/flow/config/ConfigAssetJson.h"

namespace Kelvarn
{

void GeneralConfig::Describe(Engine::Fields<GeneralConfig>& InFields)
{
    InFields.Add("RateUsShowAfter", &GeneralConfig::RateUsShowAfter);
}

std::optional<GeneralConfig> GeneralConfig::Parse(std::string_view InText, const std::string& InAddress,
                                                  std::vector<std::string>& OutErrors)
{
    return ReadConfigAsset<GeneralConfig>(InText, InAddress, OutErrors);
}

} // namespace Kelvarn
