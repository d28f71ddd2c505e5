#pragma once
// One use of a consumable on the field: a plain object made for that use and dropped after BeginPlay, so
// whatever an effect goes on doing runs on values it copied, never on the object.

#include <glm/vec3.hpp>

namespace Kelvarn
{

class AConsumableBase
{
public:
    virtual ~AConsumableBase() = default;

    /// Starts the effect at the drop point; returns at once.
    virtual void BeginPlay(glm::vec3 /*InPos*/) {}
    virtual void EndPlay() {}
};

} // namespace Kelvarn
