#pragma once
// Binds a squad object on the board to its record, and asks the game mode to raise it one level.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/flow/config/FightEntryData.h"

namespace Engine
{
template <class T>
class Fields;
}

namespace Kelvarn
{
class FightEntry;

class MergeEntry : public Engine::Component
{
public:
    Engine::Ref<FightEntry> FEntry;

    static void Describe(Engine::Fields<MergeEntry>& InFields);

    /// Dresses the squad's units in the player's team look.
    void BeginPlay(const FightEntryRef& InData);
    /// The catalogue's squad one level up at the same cell (the top level stays the top), saved, and the
    /// new-squad event with its level-up flag.
    void LevelUp();
};

} // namespace Kelvarn
