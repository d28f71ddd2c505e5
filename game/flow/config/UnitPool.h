#pragma once
// The enemy units still to be placed, as runs of equal units in pool order. A strong army is millions of
// level-0 units before they are folded into levels; as runs, generating it costs the number of unit kinds,
// not the number of units. Counts saturate.

#include "framework/economy/Item.h"

#include <vector>

namespace Kelvarn
{

struct UnitRun
{
    Tamblo::Item Unit;
    int Count = 0;
};

class UnitPool
{
public:
    /// Appends InCount units equal to InUnit after the last one.
    void Append(const Tamblo::Item& InUnit, int InCount);
    /// Removes the unit at InIndex, counted from the first unit, and gives it; the empty item outside the pool.
    Tamblo::Item TakeAt(int InIndex);

    int Count() const { return Total; }
    bool IsEmpty() const { return Total == 0; }
    const std::vector<UnitRun>& Runs() const { return RunList; }
    /// Replaces the runs, keeping only the non-empty ones.
    void SetRuns(const std::vector<UnitRun>& InRuns);

private:
    std::vector<UnitRun> RunList;
    int Total = 0;
};

} // namespace Kelvarn
