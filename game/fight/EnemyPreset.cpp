/*
 * Builds an enemy group from its data and holds it dormant until one of two triggers fires: the
 * distance test run on each update, or a health change reported by a unit's attribute table. Both
 * lead to ActivatePreset, where bActive lets only the first call through. BeginPlay depends on its
 * order: units are loaded, then modified, and only then listened to. LoadedUnits is the list that
 * all the later steps walk, and its references are checked on each use because units can vanish.
 */
#include "game/fight/EnemyPreset.h"

#include "engine/assets/Catalogue.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Object.h"
#include "game/fight/FightGameStateController.h"
#include "game/flow/Constants.h"
#include "game/flow/KelvarnStatics.h"
#include "game/flow/config/AllUnitsConfig.h"
#include "game/flow/config/Configs.h"
#include "game/flow/state/TheGameMode.h"
#include "game/flow/unit/AttributeSet.h"
#include "game/flow/unit/FightUnit.h"

#include <glm/geometric.hpp>

#include <utility>

namespace Kelvarn
{
namespace
{
/// The row's random depth: from -3 up to but excluding 3.
constexpr int RowDepthMin = -3;
constexpr int RowDepthEnd = 3;
} // namespace

void EnemyPreset::Describe(Engine::Fields<EnemyPreset>& InFields)
{
    InFields.Add("ActivationDistance", &EnemyPreset::ActivationDistance);
}

Engine::Task<> EnemyPreset::BeginPlay(EnemyPresetData InData)
{
    Owner().SetActive(false);
    LoadedUnits.clear();
    co_await InitEnemiesTask(std::move(InData.Units));

    FightGSController = TheGameMode::Exist() ? TheGameMode::I().FightStateCtr() : nullptr;
    if (!FightGSController)
        Engine::Log::Error("EnemyPreset! Unable to get active Fight Game State Controller! Critical error!", &Owner());
    // Runs before the subscription below; the other way round, a HEALTH modifier of the group's
    // own would wake it at once.
    ApplyPresetAttriubteModifiers(InData.MFs);
    Owner().SetActive(true);
    ToggleSubsToAttributes(true);
}

Engine::Task<> EnemyPreset::InitEnemiesTask(std::vector<Tamblo::Item> InUnits)
{
    const int Count = static_cast<int>(InUnits.size());
    for (int Index = 0; Index < Count; ++Index)
    {
        const Tamblo::Item& Entry = InUnits[static_cast<std::size_t>(Index)];
        // A level past the catalogue's top is served by the top record.
        std::optional<UnitData> Data;
        if (Configs::Exist() && Configs::I().AllUnits)
            Data = Configs::I().AllUnits->GetUnitData(Entry.UID, Entry.Amount);
        // A skipped entry leaves a gap in the row, because positions come from the entry's index
        // and the full count, not from the units loaded so far.
        if (!Data)
            continue;
        const Engine::Ref<Engine::Object> Parent(&Owner());
        std::string Address(Constants::Prefabs::FightUnit);
        const Engine::Ref<Engine::Object> Made =
            co_await Engine::Catalogue::Instantiate(std::move(Address), Parent, TheGameMode::GetCancellationToken());
        Engine::Object* Spawned = Made.Get();
        if (!Spawned)
        {
            Engine::Log::Error("Something went wrong here! Please fix it!", &Owner());
            continue;
        }
        // MaxAmount is used as a size in percent here: 150 gives a scale of 1.5.
        UnitPositionRoutine(*Spawned, Count, static_cast<float>(Entry.MaxAmount) / 100.0f, Index);
        if (FightUnit* Unit = Spawned->Find<FightUnit>())
        {
            Unit->Refresh(std::move(Data), KelvarnStatics::EnemyTeamID());
            Unit->ToggleRigidBodySimulation(true);
            LoadedUnits.emplace_back(Unit);
        }
    }
}

void EnemyPreset::UnitPositionRoutine(Engine::Object& InUnitTransform, int InCount, float InScale, int InIndex)
{
    // With four entries, x runs -5, -2.5, 0 and 2.5; a single entry stands at -1.25.
    const float X = (static_cast<float>(InIndex) + static_cast<float>(InCount) * -0.5f) * UnitSpacing;
    // The range is in whole numbers, so the depth is one of -3, -2, -1, 0, 1 or 2.
    const float Y = static_cast<float>(Engine::Random::Game().Range(RowDepthMin, RowDepthEnd));
    InUnitTransform.LocalPosition = glm::vec3(X, Y, 0.0f);
    InUnitTransform.LocalScale = glm::vec3(InScale);
}

void EnemyPreset::ApplyPresetAttriubteModifiers(std::span<const AttributeModifier> InMFs)
{
    if (LoadedUnits.empty() || InMFs.empty())
        return;
    // Modifiers form the outer loop: the whole group receives the first one before any unit
    // receives the second.
    for (const AttributeModifier& Modifier : InMFs)
        for (const Engine::Ref<FightUnit>& Unit : LoadedUnits)
            if (FightUnit* Live = Unit.Get())
                Live->ApplyAttributeMF(Modifier);
}

void EnemyPreset::ToggleSubsToAttributes(bool bSubs)
{
    // Repeating the current state does nothing, so a table never gets the handler twice from two
    // calls in a row, and OnDestroy may call this after the group has already unsubscribed.
    if (bSubs == bSubscribed)
        return;
    bSubscribed = bSubs;
    for (const Engine::Ref<FightUnit>& Unit : LoadedUnits)
    {
        FightUnit* Live = Unit.Get();
        AttributeSet* Table = Live ? Live->Attributes() : nullptr;
        if (!Table)
            continue;
        if (bSubs)
            Table->EventOnAttributeChange.Add(this, &EnemyPreset::AttributesOnEventOnAttributeChange);
        else
            Table->EventOnAttributeChange.Remove(this, &EnemyPreset::AttributesOnEventOnAttributeChange);
    }
}

void EnemyPreset::AttributesOnEventOnAttributeChange(const Attribute& InAttribute,
                                                     const AttributeModifier& /*InModifier*/)
{
    // The direction of the change is not looked at, so healing wakes the group as well as damage.
    // After a wake by distance the handler stays subscribed, and bActive makes it return here.
    if (bActive || InAttribute.UID != Attribute::EType::HEALTH)
        return;
    ActivatePreset();
    ToggleSubsToAttributes(false);
}

bool EnemyPreset::CheckActivationDistance() const
{
    const FightGameStateController* Fight = FightGSController.Get();
    // The enemy team's id names the side that is asking, so the search returns a unit of the other
    // side.
    const FightUnit* Nearest =
        Fight ? Fight->GetNearestEnemy(Owner().Position(), KelvarnStatics::EnemyTeamID()) : nullptr;
    // Measured from the group's own position, not from its units. A unit at exactly
    // ActivationDistance wakes the group; with no unit found it sleeps on.
    return Nearest && glm::distance(Nearest->Owner().Position(), Owner().Position()) <= ActivationDistance;
}

void EnemyPreset::OnUpdate(float /*InDelta*/)
{
    if (!bActive && CheckActivationDistance())
        ActivatePreset();
}

void EnemyPreset::ActivatePreset()
{
    // The flag goes up before any unit starts, so a health change caused by BeginFight cannot
    // enter this a second time.
    if (std::exchange(bActive, true))
        return;
    // A copy, so that the loop and the camera call below work on the same fixed list whatever
    // BeginFight sets off.
    const std::vector<Engine::Ref<FightUnit>> Waking = LoadedUnits;
    for (const Engine::Ref<FightUnit>& Unit : Waking)
        if (FightUnit* Live = Unit.Get())
            Live->BeginFight();
    if (TheGameMode::Exist())
        TheGameMode::I().AddEnemiesToCamTargetGroup(Waking);
}

void EnemyPreset::OnDestroy()
{
    // Takes the handler off the tables still alive, which would otherwise keep calling a destroyed
    // component.
    ToggleSubsToAttributes(false);
}

} // namespace Kelvarn
