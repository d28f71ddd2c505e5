/*
 * Runs the player's loot box slots from loading through timing to opening. BeginPlay prepares the
 * gacha tables and then builds the row, after which BoxAction moves a box from state to state and
 * the tick routine completes timers. Progress is measured from each box's TimeLabel against the
 * clock, so Amount is only a derived figure. State changes end in UpdateEvent, which tells the
 * listeners and saves. Since listeners may change the row, box pointers shouldn't be kept across
 * an event.
 */
#include "framework/meta/LootBoxController.h"

#include "engine/async/Scheduler.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Preferences.h"
#include "engine/scene/World.h"
#include "framework/meta/AssetRefJson.h"
#include "framework/persistence/Persistence.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Tamblo
{
namespace
{
using EState = FLootBox::EState;

int Draws(int InOpenings, int InRewardAmount)
{
    // Multiplied in 64 bits: 100000 openings of 100000 rewards would overflow an int and are
    // capped at its maximum instead. A negative product becomes 0 draws.
    const std::int64_t Product = static_cast<std::int64_t>(InOpenings) * InRewardAmount;
    return static_cast<int>(std::clamp<std::int64_t>(Product, 0, std::numeric_limits<int>::max()));
}

bool IsActive(const std::optional<FLootBox>& InSlot, EState InState)
{
    // The emptiness check has to come first, because an empty slot has no State to read.
    return !ExtensionMethods::IsEmpty(InSlot) && InSlot->State == InState;
}
} // namespace

void LootBoxController::Describe(Engine::Fields<LootBoxController>& InFields)
{
    // PlayerBoxes isn't listed here; the row is stored separately through Save.
    InFields.Add("SaveFileKey", &LootBoxController::SaveFileKey)
        .Add("Data", &LootBoxController::Data)
        .Add("GACHA", &LootBoxController::GACHA);
}

void LootBoxController::OnStart()
{
    BeginPlay();
}

void LootBoxController::BeginPlay()
{
    // The tables come before the row, because InitPlayerBoxes raises events and a listener may
    // already open a box.
    if (Gacha* Tables = GACHA.Get(); Tables && Data && Data->GACHAData)
        Tables->Init(*Data->GACHAData);
    InitPlayerBoxes();
}

void LootBoxController::InitPlayerBoxes()
{
    if (!Data)
    {
        Engine::Log::Error("Unable to init loot boxes: there is no loot box config!", &Owner());
        return;
    }
    const FLootBoxStore& Designed = Data->StoreSettings;
    std::optional<FLootBoxStore> Stored = Load();
    // Stored and designed slots are matched by position, so reconciling makes sense only for rows
    // of equal length.
    if (Stored && Stored->Slots.size() == Designed.Slots.size())
    {
        PlayerBoxes = std::move(*Stored);
        for (std::size_t Slot = 0; Slot < Designed.Slots.size(); ++Slot)
            ReconcileSlot(PlayerBoxes.Slots[Slot], Designed.Slots[Slot]);
    }
    else
    {
        Engine::Log::Warning("Init new Loot boxes store for player!", &Owner());
        // The old entry must be copied before the first save below, which SpeedUp may already
        // trigger, replaces it.
        if (Stored)
            KeepReplacedRow();
        PlayerBoxes = NewRow();
        const Engine::DateTime Now = Engine::DateTime::UtcNow();
        for (int Slot = 0; Slot < static_cast<int>(PlayerBoxes.Slots.size()); ++Slot)
            if (FLootBox* Box = GetMyBox(Slot); Box && Box->IsSupply())
            {
                // SpeedUp ignores a box without a start time, so the label is set first. Moving it
                // back by the full MaxAmount makes a new player's supply box ready at once: with
                // 60 seconds required, the label lies 60 seconds in the past.
                Box->TimeLabel = Now;
                SpeedUp(Slot, Box->OpenConditions.MaxAmount);
            }
    }
    // The limit comes from the design even for a stored row, so a changed setting reaches existing
    // players.
    PlayerBoxes.SimultaneousOpeningBoxesCount = Designed.SimultaneousOpeningBoxesCount;
    EventOnInitDone.Raise(PlayerBoxes);
    for (int Slot = 0; Slot < static_cast<int>(PlayerBoxes.Slots.size()); ++Slot)
    {
        const std::optional<FLootBox>& Box = PlayerBoxes.Slots[static_cast<std::size_t>(Slot)];
        // Boxes already OPENING keep their TimeLabel, so time spent away still counts, and those
        // READY_TO_OPEN keep waiting for the player.
        if (Box && Box->IsSupply() && (Box->State == EState::NONE || Box->State == EState::IDLE))
            StartOpen(Slot);
    }
    // Saves the reconciled row even when no box had to be started.
    Save();
}

void LootBoxController::ReconcileSlot(std::optional<FLootBox>& InOutSlot,
                                      const std::optional<FLootBox>& InDesigned) const
{
    if (ExtensionMethods::IsEmpty(InDesigned))
    {
        // The design no longer has a supply box here, so a stored one goes; a box the player was
        // given stays.
        if (InOutSlot && InOutSlot->IsSupply())
            InOutSlot.reset();
        return;
    }
    const FLootBox* Definition = Data->GetBox(InDesigned->UID);
    if (!Definition)
    {
        // Left as it is: the design names a box it does not define.
        Engine::Log::Error("Unable to find loot box by UID: " + InDesigned->UID, &Owner());
        return;
    }
    if (ExtensionMethods::IsEmpty(InOutSlot) || !InDesigned->IsSupply())
    {
        InOutSlot = *Definition;
        return;
    }
    // A box of another kind that occupies a supply slot is left alone.
    if (!InOutSlot->IsSupply())
        return;
    // Only the requirement and the reward follow the design; elapsed time, state and TimeLabel
    // stay. A box at 40 of 60 seconds whose definition now says 90 continues at 40 of 90.
    const int Elapsed = InOutSlot->OpenConditions.Amount;
    InOutSlot->OpenConditions = Definition->OpenConditions;
    InOutSlot->OpenConditions.Amount = Elapsed;
    InOutSlot->RewardAmount = Definition->RewardAmount;
}

FLootBoxStore LootBoxController::NewRow() const
{
    FLootBoxStore Row;
    for (const std::optional<FLootBox>& Designed : Data->StoreSettings.Slots)
    {
        if (ExtensionMethods::IsEmpty(Designed) || !Designed->IsSupply())
        {
            // The empty slot keeps the boxes after it at their designed positions.
            Row.Slots.emplace_back();
            continue;
        }
        if (const FLootBox* Definition = Data->GetBox(Designed->UID))
            Row.Slots.emplace_back(*Definition);
        else
            Engine::Log::Error("Unable to find loot box by UID: " + Designed->UID, &Owner());
    }
    return Row;
}

void LootBoxController::KeepReplacedRow() const
{
    Engine::Preferences* Prefs = GetWorld().Service<Engine::Preferences>();
    if (!Prefs)
        return;
    // The row was read from its plain legacy entry when there is one, else from the enciphered one.
    std::string EntryKey = SaveFileKey;
    if (Prefs->GetString(EntryKey).empty())
        EntryKey += Persistence::RecordSuffix;
    // With the default key and a plain entry the copy goes under "LootBoxesKey_replaced".
    if (std::optional<std::string> Stored = Prefs->GetText(EntryKey))
        Prefs->SetString(EntryKey + std::string(ReplacedSuffix), std::move(*Stored));
}

void LootBoxController::ToggleTickCoroutine(bool bInNewTickFlag)
{
    if (bInNewTickFlag)
    {
        // The handle stays set even after the routine has ended by itself, so it has to be
        // switched off before it can be started again.
        if (TickCoroutineHandle)
        {
            Engine::Log::Error("Tick Coroutine is already running!", &Owner());
            return;
        }
        // A cancelled source stays cancelled, so each start needs a new one or the routine would
        // end at its first check.
        TickStop = Engine::CancelSource();
        TickCoroutineHandle = TimerCoroutine(TickStop.Token());
        return;
    }
    if (!TickCoroutineHandle)
    {
        Engine::Log::Error("Unable to stop coroutine: Tick Coroutine is not running!", &Owner());
        return;
    }
    // Dropping the handle alone would let the routine run on; the cancelled wait ends it.
    TickStop.Cancel();
    TickCoroutineHandle.reset();
}

Engine::Routine LootBoxController::TimerCoroutine(Engine::CancelToken InToken)
{
    while (!InToken.IsCancelled())
    {
        // Updating before the wait brings the timers up to date as soon as the routine starts.
        UpdateOpeningTimers();
        co_await Engine::Delay(TickSeconds, InToken);
    }
}

void LootBoxController::UpdateOpeningTimers()
{
    // By index: a listener of an update may change the row.
    for (std::size_t Slot = 0; Slot < PlayerBoxes.Slots.size(); ++Slot)
        if (IsActive(PlayerBoxes.Slots[Slot], EState::OPENING))
            UpdateBoxTimer(*PlayerBoxes.Slots[Slot]);
}

// InAmount matters only for an OPENING box; the other states ignore it.
void LootBoxController::BoxAction(int InSlotNum, int InAmount)
{
    const FLootBox* Box = GetMyBox(InSlotNum);
    if (!Box)
        return;
    switch (Box->State)
    {
    case EState::NEW:
        SetIdle(InSlotNum);
        break;
    case EState::IDLE:
        StartOpen(InSlotNum);
        break;
    case EState::OPENING:
        SpeedUp(InSlotNum, InAmount);
        break;
    case EState::READY_TO_OPEN:
        OpenSlot(InSlotNum);
        break;
    case EState::NONE:
        break;
    }
}

FLootBox* LootBoxController::GetMyBox(int InSlotNum)
{
    if (InSlotNum < 0 || InSlotNum >= static_cast<int>(PlayerBoxes.Slots.size()))
    {
        Engine::Log::Error("GetMyBox -> Bad Parameters!", &Owner());
        return nullptr;
    }
    std::optional<FLootBox>& Slot = PlayerBoxes.Slots[static_cast<std::size_t>(InSlotNum)];
    // The pointer leads into the row and is lost when the slot is cleared or the row replaced.
    // Fetch it again after raising an event, as OpenSlot does.
    return Slot ? &*Slot : nullptr;
}

void LootBoxController::SetIdle(int InSlotNum)
{
    FLootBox* Box = GetMyBox(InSlotNum);
    if (!Box)
        return;
    Box->State = EState::IDLE;
    UpdateEvent();
}

void LootBoxController::StartOpen(int InSlotNum)
{
    FLootBox* Box = GetMyBox(InSlotNum);
    if (!Box)
    {
        Engine::Log::Error(fmt::format("Unablet o fidn box in slot! {}", InSlotNum), &Owner());
        return;
    }
    // Supply boxes neither wait for the limit nor count towards it.
    if (!Box->IsSupply() && OpeningLimitReached())
    {
        Engine::Log::Error("Simultaneous opening boxes limit reached!", &Owner());
        return;
    }
    // Any earlier progress is dropped: the timer counts from this moment.
    Box->TimeLabel = Engine::DateTime::UtcNow();
    Box->OpenConditions.Amount = 0;
    Box->State = EState::OPENING;
    UpdateEvent();
}

void LootBoxController::SpeedUp(int InSlotNum, int InAmount)
{
    FLootBox* Box = GetMyBox(InSlotNum);
    // A default TimeLabel means that the timer was never started, so there is nothing to move.
    if (!Box || Box->TimeLabel == Engine::DateTime())
        return;
    // Moving the start back lengthens the elapsed time: a box 10 seconds in, sped up by 30, stands
    // at 40.
    Box->TimeLabel -= Engine::TimeSpan::FromSeconds(InAmount);
    UpdateBoxTimer(*Box);
    // When the speed-up completes the timer, UpdateBoxTimer has already raised the update, so
    // listeners hear it twice.
    UpdateEvent();
}

void LootBoxController::OpenSlot(int InSlotNum)
{
    const FLootBox* Box = GetMyBox(InSlotNum);
    if (!Box)
        return;
    // Read before OpenBox, since Box may no longer be valid once the listeners have run.
    const bool bSupply = Box->IsSupply();
    // The listeners get a copy: paying out may change the row under the slot's own box.
    const FLootBox Opened = *Box;
    OpenBox(&Opened, 1);
    if (!bSupply)
    {
        RemoveBoxFromSlot(InSlotNum);
        return;
    }
    // Looked up again because a reward listener may have emptied the slot.
    FLootBox* Supply = GetMyBox(InSlotNum);
    if (!Supply)
        return;
    Supply->OpenConditions.Amount = 0;
    Supply->State = EState::IDLE;
    Supply->TimeLabel = Engine::DateTime();
    // Starts the next round at once, with a new TimeLabel; the limit doesn't apply to a supply
    // box.
    StartOpen(InSlotNum);
}

void LootBoxController::UpdateBoxTimer(FLootBox& InBox)
{
    const Engine::TimeSpan Elapsed = Engine::DateTime::UtcNow() - InBox.TimeLabel;
    // Computed afresh from the clock, so missed or late ticks lose no time. Rounding to the
    // nearest second means that a 60-second box is ready from about 59.5 seconds.
    InBox.OpenConditions.Amount = Engine::RoundToInt(static_cast<float>(Elapsed.TotalSeconds()));
    // Until the timer is done only Amount changes, without an event or a save; the next update
    // derives it again from TimeLabel.
    if (InBox.OpenConditions.Amount < InBox.OpenConditions.MaxAmount)
        return;
    InBox.State = EState::READY_TO_OPEN;
    UpdateEvent();
}

void LootBoxController::UpdateEvent()
{
    // Listeners run before the save, so changes they make to the row are stored too.
    EventOnUpdate.Raise(PlayerBoxes);
    Save();
}

int LootBoxController::AddBox(std::string_view InNewBoxUID)
{
    const FLootBox* Definition = Data ? Data->GetBox(InNewBoxUID) : nullptr;
    if (!Definition)
    {
        Engine::Log::Error("Unable to find loot box by UID: " + std::string(InNewBoxUID), &Owner());
        return -1;
    }
    const int Slot = FreeSlotIndex();
    if (Slot < 0)
    {
        Engine::Log::Error("There is no free slot!", &Owner());
        return -1;
    }
    std::optional<FLootBox>& Target = PlayerBoxes.Slots[static_cast<std::size_t>(Slot)];
    Target = *Definition;
    // The copy brings the definition's own state along, so NEW has to be set after it.
    Target->State = EState::NEW;
    UpdateEvent();
    return Slot;
}

int LootBoxController::FreeSlotIndex() const
{
    for (std::size_t Slot = 0; Slot < PlayerBoxes.Slots.size(); ++Slot)
        if (ExtensionMethods::IsEmpty(PlayerBoxes.Slots[Slot]))
            return static_cast<int>(Slot);
    return -1;
}

int LootBoxController::FreeSlotsAmount() const
{
    int Free = 0;
    // Unlike FreeSlotIndex, this counts a box without a UID as occupying its slot.
    for (const std::optional<FLootBox>& Slot : PlayerBoxes.Slots)
        Free += Slot ? 0 : 1;
    return Free;
}

int LootBoxController::OpeningBoxAmount(bool bInExceptSupply) const
{
    int Opening = 0;
    for (const std::optional<FLootBox>& Slot : PlayerBoxes.Slots)
        if (IsActive(Slot, EState::OPENING) && !(bInExceptSupply && Slot->IsSupply()))
            ++Opening;
    return Opening;
}

bool LootBoxController::OpeningLimitReached() const
{
    // With a limit of 1, one ordinary OPENING box blocks the next, however many supply boxes are
    // running. A limit of 0 blocks every ordinary box.
    return OpeningBoxAmount(true) >= PlayerBoxes.SimultaneousOpeningBoxesCount;
}

void LootBoxController::OpenBox(const FLootBox* InBoxToOpen, int InAmount)
{
    if (!InBoxToOpen)
        return;
    std::vector<Item> Reward;
    const Gacha* Tables = GACHA.Get();
    if (!Tables)
        Engine::Log::Error("Unable to open a loot box: there are no gacha tables!", &Owner());
    else if (std::optional<std::vector<Item>> Drawn =
                 Tables->OpenBox(InBoxToOpen->GACHAuid, Draws(InAmount, InBoxToOpen->RewardAmount)))
        Reward = std::move(*Drawn);
    // Raised even when nothing was drawn, so listeners must accept an empty list.
    EventOnLootBoxOpenReward.Raise(*InBoxToOpen, InAmount, Reward);
}

void LootBoxController::RemoveBoxFromSlot(int InSlotNum)
{
    // Checked here without an error message, unlike GetMyBox.
    if (InSlotNum < 0 || InSlotNum >= static_cast<int>(PlayerBoxes.Slots.size()))
        return;
    PlayerBoxes.Slots[static_cast<std::size_t>(InSlotNum)].reset();
    UpdateEvent();
}

void LootBoxController::Save() const
{
    Persistence::SaveEncrypted(SaveFileKey, PlayerBoxes);
}

std::optional<FLootBoxStore> LootBoxController::Load() const
{
    // The empty default lets InitPlayerBoxes tell a player without a stored row from one whose row
    // has no slots.
    return Persistence::GetEncrypted<std::optional<FLootBoxStore>>(SaveFileKey, std::nullopt);
}

} // namespace Tamblo
