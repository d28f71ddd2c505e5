#pragma once
// One enemy group: it loads its units in a loose row (x by index, y at random), applies the group's
// modifiers, and then sleeps until a player unit comes within ActivationDistance or any of its units' health
// changes; then the whole group wakes at once (brains on) and joins the fight camera's targets. A group wakes
// once. Its own modifiers never wake it: they are applied before it listens.
// - While loading the group's object is inactive; asleep, its units are registered, targetable and
//   simulated, with their brains off.

#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "framework/economy/Item.h"
#include "game/flow/config/EnemyPresetData.h"
#include "game/flow/unit/Attribute.h"

#include <span>
#include <vector>

namespace Engine
{
template <class T>
class Fields;
class Object;
} // namespace Engine

namespace Kelvarn
{
class FightGameStateController;
class FightUnit;

class EnemyPreset : public Engine::Component
{
public:
    /// Spacing of the row along x.
    static constexpr float UnitSpacing = 2.5f;

    float ActivationDistance = 15.0f;
    /// In load order; units that die stay here.
    std::vector<Engine::Ref<FightUnit>> LoadedUnits;
    Engine::Ref<FightGameStateController> FightGSController;
    bool bActive = false;

    static void Describe(Engine::Fields<EnemyPreset>& InFields);

    Engine::Task<> BeginPlay(EnemyPresetData InData);

protected:
    void OnUpdate(float InDelta) override;
    void OnDestroy() override;

private:
    Engine::Task<> InitEnemiesTask(std::vector<Tamblo::Item> InUnits);
    static void UnitPositionRoutine(Engine::Object& InUnitTransform, int InCount, float InScale, int InIndex);
    void ApplyPresetAttriubteModifiers(std::span<const AttributeModifier> InMFs);
    void ToggleSubsToAttributes(bool bSubs);
    void AttributesOnEventOnAttributeChange(const Attribute& InAttribute, const AttributeModifier& InModifier);
    bool CheckActivationDistance() const;
    void ActivatePreset();

    bool bSubscribed = false;
};

} // namespace Kelvarn
