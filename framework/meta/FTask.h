#pragma once
// Daily tasks as saved, and as prototypes in the task configuration.
// A task's Progress holds the progress so far (Amount) and the requirement (MaxAmount); its Reward holds the
// reward amount in both numbers. In a prototype both items hold ranges instead: the base requirement and the
// base reward, each from Amount up to but excluding MaxAmount. A prototype in state DISABLED is never offered.
// Tasks go NEW -> COMPLETE (progress reached the requirement) -> REWARD_CLAIMED; IDLE counts as NEW.
// Record of a day's set: {"Data":[task, ...],"Created":ISO 8601 UTC}, each task {"Index","UID","ImplUID",
// "State","Difficulty","Progress","Reward"}, enums as numbers.

#include "engine/core/DateTime.h"
#include "engine/core/Json.h"
#include "framework/economy/Item.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tamblo
{
class AProgress;

struct FTask
{
    enum class EState
    {
        DISABLED = 0,
        NEW = 1,
        IDLE = 2,
        COMPLETE = 3,
        REWARD_CLAIMED = 4
    };

    enum class EDifficulty
    {
        EASY = 0,
        MEDIUM = 1,
        HARD = 2,
        VERY_HARD = 3
    };

    /// The task's slot in the day's set.
    int Index = 0;
    /// The prototype's id.
    std::string UID;
    /// Which kind of tracker counts it; the game's factory reads it.
    std::string ImplUID;
    EState State = EState::DISABLED;
    EDifficulty Difficulty = EDifficulty::EASY;
    std::optional<Item> Progress;
    Item Reward;

    static void Describe(Engine::Fields<FTask>& InFields);

    /// It has an id and a progress item.
    bool Valid() const;
    /// "Task 2 WIN_FIGHTS [NEW]", for the log.
    std::string ToString() const;
    static std::string_view StateName(EState InState);
};

/// The day's set of tasks and when it was generated, in UTC.
struct FUserTasks
{
    std::vector<std::shared_ptr<FTask>> Data;
    Engine::DateTime Created;
    /// The task road, attached at the start; not saved with the set.
    std::shared_ptr<AProgress> RewardRoad;

    static void Describe(Engine::Fields<FUserTasks>& InFields);
};

} // namespace Tamblo
