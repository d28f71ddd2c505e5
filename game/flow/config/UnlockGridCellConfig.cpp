/*
 * Reads the price settings of a locked cell and works out the price from the number of locks left.
 */
#include "game/flow/config/UnlockGridCellConfig.h"

#include "engine/core/Numbers.h"
#include "game/flow/config/ConfigAssetJson.h"

namespace Kelvarn
{

void UnlockGridCellConfig::Describe(Engine::Fields<UnlockGridCellConfig>& InFields)
{
    InFields.Add("BaseCost", &UnlockGridCellConfig::BaseCost).Add("CostCoefs", &UnlockGridCellConfig::CostCoefs);
}

std::optional<UnlockGridCellConfig> UnlockGridCellConfig::Parse(std::string_view InText, const std::string& InAddress,
                                                                std::vector<std::string>& OutErrors)
{
    return ReadConfigAsset<UnlockGridCellConfig>(InText, InAddress, OutErrors);
}

// The currency comes from BaseCost and only the amount is replaced. With a base of 1000 and a
// divisor of 3, 333.3 rounds to 333 and is cut to 300; a result below 100 therefore costs 0.
Tamblo::Item UnlockGridCellConfig::GetUnlockCost(int InRemainedLocks) const
{
    float Divisor = CostCoefs.Value(static_cast<float>(InRemainedLocks));
    // Not above 0 also catches a curve that gives no number.
    if (!(Divisor > 0.0f))
        Divisor = 1.0f;
    const int Rounded = Engine::RoundToInt(static_cast<float>(BaseCost.Amount) / Divisor);
    Tamblo::Item Cost = BaseCost;
    Cost.Amount = Rounded / 100 * 100;
    return Cost;
}

} // namespace Kelvarn
