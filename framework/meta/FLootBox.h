#pragma once
// The player's loot boxes, as saved. A slot holds a box or none; a box with an empty UID also counts as none.
// A box's timer: OpenConditions.Amount is the seconds elapsed since TimeLabel (UTC; the zero date when no
// timer runs) and OpenConditions.MaxAmount the seconds it needs to open. A box whose UID begins with
// "SUPPLY" is a supply box.
// Record: {"Slots":[box or null, ...],"SimultaneousOpeningBoxesCount":n}, each box {"UID","OpenConditions",
// "GACHAuid","State" (number),"TimeLabel" (ISO 8601),"RewardAmount"}.

#include "engine/core/DateTime.h"
#include "engine/core/Json.h"
#include "framework/economy/Item.h"

#include <optional>
#include <string>
#include <vector>

namespace Tamblo
{

struct FLootBox
{
    enum class EState
    {
        NONE = 0,
        NEW = 1,
        IDLE = 2,
        OPENING = 3,
        READY_TO_OPEN = 4
    };

    /// The kind of box; empty means no box.
    std::string UID;
    Item OpenConditions;
    /// The gacha box that pays the reward.
    std::string GACHAuid;
    EState State = EState::NONE;
    Engine::DateTime TimeLabel;
    /// How many rewards one opening draws.
    int RewardAmount = 0;

    static void Describe(Engine::Fields<FLootBox>& InFields);

    bool IsSupply() const;
};

struct FLootBoxStore
{
    std::vector<std::optional<FLootBox>> Slots;
    /// How many boxes other than supply boxes may run their timers at once.
    int SimultaneousOpeningBoxesCount = 0;

    static void Describe(Engine::Fields<FLootBoxStore>& InFields);
};

namespace ExtensionMethods
{
/// No box, or a box without a UID.
bool IsEmpty(const std::optional<FLootBox>& InBox);
} // namespace ExtensionMethods

} // namespace Tamblo
