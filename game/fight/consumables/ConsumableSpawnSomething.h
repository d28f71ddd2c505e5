#pragma once
// A consumable that leaves an area effect on the field: its template, made at the drop point, carries a
// trigger that hands one attribute modifier to every unit of its chosen team that enters it.
// - The strength is the configuration's Value times (the average squad level + 1); the reach is the
//   configured Radius and does not grow. Without a configuration row nothing is made.
// - The template is made under the current state's token, so a state change during its creation makes
//   nothing. The effect is a root object of the scene and ends as its template says.

#include "game/fight/consumables/AConsumableBase.h"
#include "game/flow/unit/Attribute.h"

#include <string_view>

namespace Kelvarn
{

class ConsumableSpawnSomething : public AConsumableBase
{
public:
    void BeginPlay(glm::vec3 InPos) override;

    /// The effect template's address; empty here.
    virtual std::string_view PrefaPath() const { return {}; }
    /// The configuration row's id; empty here.
    virtual std::string_view ConsumableID() const { return {}; }
    /// What the effect does to a unit for a strength of InValue; nothing here.
    virtual AttributeModifier GetAttribMF(float /*InValue*/) const { return {}; }
};

/// Takes the strength from HEALTH; health may fall below zero.
class ConsumableExplosion final : public ConsumableSpawnSomething
{
public:
    std::string_view PrefaPath() const override;
    std::string_view ConsumableID() const override;
    AttributeModifier GetAttribMF(float InValue) const override;
};

/// Adds the strength to HEALTH, never above its maximum.
class ConsumableHeal final : public ConsumableSpawnSomething
{
public:
    std::string_view PrefaPath() const override;
    std::string_view ConsumableID() const override;
    AttributeModifier GetAttribMF(float InValue) const override;
};

} // namespace Kelvarn
