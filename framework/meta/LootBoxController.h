#pragma once
// The player's row of loot-box slots. A box is added to a free slot (NEW), set aside (IDLE), started
// (OPENING), and is READY_TO_OPEN once its wall-clock timer has run its seconds; opening it raises the reward
// event with what the gacha drew, and the listener pays it out. A supply box ("SUPPLY..." ids) comes with the
// designed row, starts by itself and starts again after each opening; other boxes leave their slot when opened.
// - Timers count from the device's clock in UTC, so time spent while the game was closed counts; the tick
//   routine (once at its start, then every second of game time) and a speed-up only notice it.
// - Every change raises EventOnUpdate and saves the row as one record under SaveFileKey.
// - At the start (BeginPlay, from the first frame) the stored row is reconciled with the designed one. A stored
//   row with another number of slots is replaced by a new row, and its stored entry is first kept under that
//   entry's key followed by "_replaced".
// - Refusals log their error and change nothing; an action on an empty or invalid slot does nothing.

#include "engine/async/Cancel.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/Json.h"
#include "engine/scene/Component.h"
#include "framework/economy/Item.h"
#include "framework/meta/AssetRef.h"
#include "framework/meta/FLootBox.h"
#include "framework/meta/Gacha.h"
#include "framework/meta/LootBoxConfigSO.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tamblo
{

class LootBoxController : public Engine::Component
{
public:
    using OnLootBoxUpdate = Engine::Event<const FLootBoxStore&>;
    /// The opened box, the number of openings, and the rewards drawn.
    using OnLootBoxReward = Engine::Event<const FLootBox&, int, const std::vector<Item>&>;

    static constexpr std::string_view ReplacedSuffix = "_replaced";
    static constexpr float TickSeconds = 1.0f;

    std::string SaveFileKey = "LootBoxesKey";
    OnLootBoxUpdate EventOnInitDone;
    OnLootBoxUpdate EventOnUpdate;
    OnLootBoxReward EventOnLootBoxOpenReward;
    AssetRef<LootBoxConfigSO> Data;
    Engine::Ref<Gacha> GACHA;
    FLootBoxStore PlayerBoxes;
    /// The tick routine once started, until it is stopped; it stays set when the routine ended by itself.
    std::optional<Engine::Routine> TickCoroutineHandle;

    static void Describe(Engine::Fields<LootBoxController>& InFields);

    /// Prepares the gacha tables and loads or builds the row.
    void BeginPlay();
    void InitPlayerBoxes();
    /// Starts or stops the tick routine; logs an error when it already runs, or when there is none to stop.
    void ToggleTickCoroutine(bool bInNewTickFlag);

    /// The player's action on a slot, by its box's state: NEW sets it aside, IDLE starts it, OPENING speeds it
    /// up by InAmount seconds, READY_TO_OPEN opens it.
    void BoxAction(int InSlotNum, int InAmount);
    /// The slot's box; none for an empty slot, and none with an error for a slot outside the row.
    FLootBox* GetMyBox(int InSlotNum);
    void SetIdle(int InSlotNum);
    /// Starts the slot's timer now; a box other than a supply box waits while the opening limit is reached.
    void StartOpen(int InSlotNum);
    /// Moves a running timer InAmount seconds on.
    void SpeedUp(int InSlotNum, int InAmount);
    void OpenSlot(int InSlotNum);
    void UpdateBoxTimer(FLootBox& InBox);
    void UpdateEvent();

    /// Puts a new box of that kind in the first free slot and answers the slot, or -1 with an error.
    int AddBox(std::string_view InNewBoxUID);
    /// The first slot without a box or with a box without a UID; -1 when none.
    int FreeSlotIndex() const;
    /// The slots that hold no box at all.
    int FreeSlotsAmount() const;
    int OpeningBoxAmount(bool bInExceptSupply) const;
    bool OpeningLimitReached() const;
    /// Draws InAmount openings' rewards from the box's gacha table and raises the reward event.
    void OpenBox(const FLootBox* InBoxToOpen, int InAmount);
    void RemoveBoxFromSlot(int InSlotNum);

    void Save() const;
    std::optional<FLootBoxStore> Load() const;

protected:
    void OnStart() override;

private:
    Engine::Routine TimerCoroutine(Engine::CancelToken InToken);
    void UpdateOpeningTimers();
    void ReconcileSlot(std::optional<FLootBox>& InOutSlot, const std::optional<FLootBox>& InDesigned) const;
    FLootBoxStore NewRow() const;
    void KeepReplacedRow() const;

    Engine::CancelSource TickStop;
};

} // namespace Tamblo
