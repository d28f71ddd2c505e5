/*
 * Keeps a run-length list of units together with its total; adding, taking and replacing all
 * update both, so the total matches the runs.
 */
#include "game/flow/config/UnitPool.h"

#include "engine/core/Numbers.h"

#include <algorithm>

namespace Kelvarn
{

void UnitPool::Append(const Tamblo::Item& InUnit, int InCount)
{
    if (InCount <= 0)
        return;
    // Only the last run is compared, so equal units separated by another kind stay in separate
    // runs and pool order is kept.
    if (!RunList.empty() && RunList.back().Unit == InUnit)
        RunList.back().Count = Engine::SaturatingAdd(RunList.back().Count, InCount);
    else
        RunList.push_back({InUnit, InCount});
    Total = Engine::SaturatingAdd(Total, InCount);
}

Tamblo::Item UnitPool::TakeAt(int InIndex)
{
    if (InIndex < 0 || InIndex >= Total)
        return {};
    // An emptied run stays until the runs are replaced: skipping it costs less than moving the rest.
    for (UnitRun& Run : RunList)
    {
        if (InIndex < Run.Count)
        {
            --Run.Count;
            --Total;
            return Run.Unit;
        }
        // With runs of 3 and 2, index 4 becomes 1 and falls in the second run.
        InIndex -= Run.Count;
    }
    return {};
}

void UnitPool::SetRuns(const std::vector<UnitRun>& InRuns)
{
    RunList.clear();
    Total = 0;
    for (const UnitRun& Run : InRuns)
        Append(Run.Unit, Run.Count);
}

} // namespace Kelvarn
