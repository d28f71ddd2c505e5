/*
 * Builds a row of slots from the consumables the player holds and hands later amount changes to
 * the matching slot. Init makes the slots, greys them and then subscribes to the game mode; from
 * there an item event passes through OnEventOnItemChanged and RefreshConsum to the slot found by
 * id. Slots are held by reference and tested before each use. UnInit only ends the subscription
 * and leaves the slots in place.
 */
#include "game/screens/lobby/UIConsumables.h"

#include "engine/assets/Catalogue.h"
#include "engine/core/JsonFields.h"
#include "game/flow/KelvarnStatics.h"
#include "game/flow/config/Configs.h"
#include "game/flow/state/TheGameMode.h"
#include "game/screens/lobby/UIConsumableAmount.h"

namespace Kelvarn
{

void UIConsumables::Describe(Engine::Fields<UIConsumables>& InFields)
{
    InFields.Add("AmountEntryPrefab", &UIConsumables::AmountEntryPrefab)
        .Add("EntriesParent", &UIConsumables::EntriesParent);
}

void UIConsumables::Init()
{
    Engine::Catalogue* Assets = Engine::Catalogue::Current();
    // Without a stock or a catalogue Consums stays unset, and the methods that read it then do
    // nothing or fall back to the row itself.
    if (const std::optional<std::vector<Tamblo::Item>> Held = KelvarnStatics::GetUserConsumables(); Held && Assets)
    {
        Consums.emplace();
        Engine::Object* Parent = EntriesParent ? EntriesParent.Get() : &Owner();
        for (const Tamblo::Item& Stack : *Held)
        {
            Engine::Object* Made = Assets->InstantiateNow(AmountEntryPrefab, Parent);
            UIConsumableAmount* Slot = Made ? Made->Find<UIConsumableAmount>() : nullptr;
            if (!Slot)
                continue;
            Slot->BeginPlay(Stack);
            Consums->insert_or_assign(Stack.UID, Engine::Ref<UIConsumableAmount>(Slot));
        }
    }
    GreyByLevel();
    ToggleSubsToTheGameMode(true);
}

void UIConsumables::OnEnable()
{
    // The level test is skipped while the game mode or the configs do not exist yet; Init makes it
    // in any case.
    if (TheGameMode::Exist() && Configs::Exist())
        GreyByLevel();
}

void UIConsumables::GreyByLevel()
{
    // The answer is negated because true means grey: once consumables are unlocked, the slots get
    // false and only their amounts decide.
    ToggleGreyscale(!KelvarnStatics::IsConsumableUnlockedByLevel());
}

void UIConsumables::ToggleGreyscale(bool bInEnable)
{
    if (!Consums)
        return;
    for (const auto& [UID, Slot] : *Consums)
        if (UIConsumableAmount* Live = Slot.Get())
            Live->ToggleGreyscale(bInEnable);
}

void UIConsumables::OnEventOnItemChanged(Tamblo::Item& InCurrent, int /*InDelta*/, bool /*bInInstant*/)
{
    if (KelvarnStatics::IsConsumable(&InCurrent))
        RefreshConsum(&InCurrent);
}

void UIConsumables::RefreshConsum(const Tamblo::Item* InItem)
{
    // An id without a slot falls through the search below and is ignored; no slot is added for it.
    if (!InItem || InItem->UID.empty() || !Consums)
        return;
    if (const auto Found = Consums->find(InItem->UID); Found != Consums->end())
        if (UIConsumableAmount* Slot = Found->second.Get())
            Slot->RefreshAmount(InItem);
}

void UIConsumables::UnInit()
{
    ToggleSubsToTheGameMode(false);
}

void UIConsumables::ToggleSubsToTheGameMode(bool bInSubs)
{
    // With the game mode gone there is no event left to unsubscribe from, so a late UnInit is
    // harmless.
    if (!TheGameMode::Exist())
        return;
    TheGameMode& Mode = TheGameMode::I();
    if (bInSubs)
        Mode.EventOnItemChanged.Add(this, &UIConsumables::OnEventOnItemChanged);
    else
        Mode.EventOnItemChanged.Remove(this, &UIConsumables::OnEventOnItemChanged);
}

Engine::Object& UIConsumables::GetConsumTransform(std::string_view InUID)
{
    // The row's own object is the answer before Init, for an unknown id and for a slot that no
    // longer exists, so the caller needs no null test.
    if (Consums)
        if (const auto Found = Consums->find(InUID); Found != Consums->end())
            if (UIConsumableAmount* Slot = Found->second.Get())
                return Slot->Owner();
    return Owner();
}

} // namespace Kelvarn
