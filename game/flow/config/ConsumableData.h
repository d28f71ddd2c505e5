#pragma once
// One consumable's tuning: its id ("EXPLOSION", "HEAL", "REINFORCEMENT"), the radius within which it acts and
// its strength. How each consumable uses the two is the fight's business.

#include <string>

namespace Engine
{
template <class T>
class Fields;
}

namespace Kelvarn
{

struct ConsumableData
{
    std::string UID;
    float Radius = 0.0f;
    float Value = 0.0f;

    ConsumableData() = default;
    /// A copy of InSource; a missing source gives an empty record.
    explicit ConsumableData(const ConsumableData* InSource);
    ConsumableData(const ConsumableData&) = default;
    ConsumableData& operator=(const ConsumableData&) = default;

    static void Describe(Engine::Fields<ConsumableData>& InFields);
};

} // namespace Kelvarn
