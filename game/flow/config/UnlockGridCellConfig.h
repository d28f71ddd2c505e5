#pragma once
// The price of unlocking a board cell: the base amount divided by a curve over the number of cells still
// locked (a divisor not above 0 counts as 1), rounded half to even and cut down to a multiple of 100.

#include "framework/core/CubicFunction.h"
#include "framework/economy/Item.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kelvarn
{

struct UnlockGridCellConfig
{
    Tamblo::Item BaseCost;
    Tamblo::CubicFunction CostCoefs;

    static void Describe(Engine::Fields<UnlockGridCellConfig>& InFields);
    static std::optional<UnlockGridCellConfig> Parse(std::string_view InText, const std::string& InAddress,
                                                     std::vector<std::string>& OutErrors);

    Tamblo::Item GetUnlockCost(int InRemainedLocks) const;
};

} // namespace Kelvarn
