/*
 * Turns the number of squads bought so far into the id and the price of the next one. The id list
 * is cycled through endlessly, while the price follows the cubic curve.
 */
#include "game/flow/config/AddFightEntryConfig.h"

#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "game/flow/Constants.h"
#include "game/flow/KelvarnStatics.h"
#include "game/flow/config/ConfigAssetJson.h"

namespace Kelvarn
{

void AddFightEntryConfig::Describe(Engine::Fields<AddFightEntryConfig>& InFields)
{
    InFields.Add("Entries", &AddFightEntryConfig::Entries)
        .Add("BaseEntryCost", &AddFightEntryConfig::BaseEntryCost)
        .Add("CostFunction", &AddFightEntryConfig::CostFunction)
        .Add("LevelUpCycle", &AddFightEntryConfig::LevelUpCycle);
}

std::optional<AddFightEntryConfig> AddFightEntryConfig::Parse(std::string_view InText, const std::string& InAddress,
                                                              std::vector<std::string>& OutErrors)
{
    return ReadConfigAsset<AddFightEntryConfig>(InText, InAddress, OutErrors);
}

std::string AddFightEntryConfig::GetEntry(int InIndex) const
{
    if (Entries.empty())
    {
        Engine::Log::Error("SOMETHING TOTALLY WRONG HERE!");
        return std::string(Constants::FightEntries::ONE);
    }
    // The count is made signed so that a negative index stays negative in the modulo: with 3 ids,
    // index 4 gives 1 and index -1 gives (-1 + 3) % 3 = 2.
    const int Count = static_cast<int>(Entries.size());
    // A negative index wraps from the end rather than reading before the list.
    return Entries[static_cast<std::size_t>((InIndex % Count + Count) % Count)];
}

Tamblo::Item AddFightEntryConfig::GetEntryCost(int InLevelIndex) const
{
    Tamblo::Item Cost = BaseEntryCost;
    const int Rounded = Engine::RoundToInt(CostFunction.Value(static_cast<float>(InLevelIndex)));
    // Only the amount is replaced, so the base's own amount has no effect. Example: a curve value
    // of 1234.6 rounds to 1235 and is cut to 1200.
    Cost.Amount = KelvarnStatics::GetFiftyAlignedDigit(Rounded);
    return Cost;
}

} // namespace Kelvarn
