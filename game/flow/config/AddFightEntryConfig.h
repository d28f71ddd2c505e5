#pragma once
// Squads bought with soft currency: which squad comes next, and its price over the number bought so far.
// Prices are the curve's value rounded half to even, cut down to a multiple of 50, saturating.

#include "framework/core/CubicFunction.h"
#include "framework/economy/Item.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kelvarn
{

struct AddFightEntryConfig
{
    /// Squad ids, handed out in turn.
    std::vector<std::string> Entries;
    /// The kind and id of every price, as a rule {"Resource", "SOFT"}.
    Tamblo::Item BaseEntryCost;
    Tamblo::CubicFunction CostFunction;
    /// How many purchases make one step of the bought squads' level.
    int LevelUpCycle = 0;

    static void Describe(Engine::Fields<AddFightEntryConfig>& InFields);
    static std::optional<AddFightEntryConfig> Parse(std::string_view InText, const std::string& InAddress,
                                                    std::vector<std::string>& OutErrors);

    /// The id at InIndex modulo the list's length; "FE_ONE", logged, with no ids.
    std::string GetEntry(int InIndex) const;
    /// The price of the next squad after InLevelIndex bought.
    Tamblo::Item GetEntryCost(int InLevelIndex) const;
};

} // namespace Kelvarn
