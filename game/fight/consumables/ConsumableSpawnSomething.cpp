/*
 * Reads all an effect needs while the consumable object is alive, then passes it by value to a
 * coroutine that makes the template and arms its trigger. The base BeginPlay is the shared path;
 * the explosion and the heal differ in the template, row id and modifier they return to it.
 */
#include "game/fight/consumables/ConsumableSpawnSomething.h"

#include "engine/assets/Catalogue.h"
#include "game/fight/ApplyAttributeMFsOnTrigger2D.h"
#include "game/flow/Constants.h"
#include "game/flow/KelvarnStatics.h"
#include "game/flow/config/Configs.h"
#include "game/flow/state/TheGameMode.h"

#include <optional>
#include <string>
#include <vector>

namespace Kelvarn
{
namespace
{
/// Runs on what it was given: the consumable object that started it is gone by then.
Engine::Task<> SpawnTask(std::string InPrefab, std::optional<ConsumableData> InRow, AttributeModifier InModifier,
                         glm::vec3 InPos)
{
    // Without a row nothing is loaded, so the zero-strength modifier that BeginPlay builds in that
    // case is not used.
    if (!InRow)
        co_return;
    Engine::InstanceLoad Load =
        Engine::Catalogue::Instantiate(std::move(InPrefab), {}, TheGameMode::GetCancellationToken()).At(InPos);
    // The wait can end without an object, as when the state's token is cancelled, hence the test
    // below.
    const Engine::Ref<Engine::Object> Made = co_await Load;
    Engine::Object* Effect = Made.Get();
    if (!Effect)
        co_return;
    if (ApplyAttributeMFsOnTrigger2D* Trigger = Effect->Find<ApplyAttributeMFsOnTrigger2D>())
        Trigger->Init(InRow->Radius, {InModifier});
}
} // namespace

void ConsumableSpawnSomething::BeginPlay(glm::vec3 InPos)
{
    const int Level = KelvarnStatics::AveragePlayerEntryLevel();
    const ConsumablesConfig* Table = Configs::Exist() ? Configs::I().Consumables.Get() : nullptr;
    std::optional<ConsumableData> Row = Table ? Table->GetDataDependsOnUnitLevel(ConsumableID(), Level) : std::nullopt;
    // Must read Row before the next statement moves it into the task.
    const AttributeModifier Modifier = GetAttribMF(Row ? Row->Value : 0.0f);
    static_cast<void>(SpawnTask(std::string(PrefaPath()), std::move(Row), Modifier, InPos));
}

std::string_view ConsumableExplosion::PrefaPath() const
{
    return Constants::Prefabs::Consumable_Explosion;
}

std::string_view ConsumableExplosion::ConsumableID() const
{
    return Constants::Consumables::EXPLOSION;
}

AttributeModifier ConsumableExplosion::GetAttribMF(float InValue) const
{
    return AttributeModifier::Damage(InValue);
}

std::string_view ConsumableHeal::PrefaPath() const
{
    return Constants::Prefabs::Consumable_Heal;
}

std::string_view ConsumableHeal::ConsumableID() const
{
    return Constants::Consumables::HEAL;
}

AttributeModifier ConsumableHeal::GetAttribMF(float InValue) const
{
    AttributeModifier Heal = AttributeModifier::Heal(InValue);
    // Assigned, not added: CLAMP replaces whatever flags the modifier came with.
    Heal.Flags = AttributeModifier::CLAMP;
    return Heal;
}

} // namespace Kelvarn
