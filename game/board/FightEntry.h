#pragma once
// One squad's unit objects, laid out inside its cell, and its level badge.
// - Data is the very record held in the player's record on the board (not a copy), so moving the squad
//   writes its new cell into what the next save writes out.
// - Refresh keeps the unit objects it has, refreshed, makes the missing ones from FightUnitPrefab and ends
//   the surplus (last first, with no delay). Units lists them in the order of Data's units.
// - Layout: one unit in the middle; two on a diagonal; three on a triangle; a fourth in the middle of the
//   three. Offsets have length 1 whatever PosUnitsOffset's magnitude; a negative one mirrors them.

#include "engine/assets/TemplateRef.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/flow/config/FightEntryData.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace Engine
{
template <class T>
class Fields;
class Label;
} // namespace Engine

namespace Kelvarn
{
class FightUnit;

class FightEntry : public Engine::Component
{
public:
    float PosUnitsOffset = 0.75f;
    Engine::TemplateRef FightUnitPrefab;
    FightEntryRef Data;
    std::vector<Engine::Ref<FightUnit>> Units;
    /// The badge's text: the level a player reads, counted from 1.
    Engine::Ref<Engine::Label> LevelText;

    static void Describe(Engine::Fields<FightEntry>& InFields);

    std::string UID() const { return Data ? Data->UID : std::string(); }
    int Level() const { return Data ? Data->Level : 0; }
    glm::ivec2 Pos() const { return Data ? Data->Pos() : glm::ivec2(0); }
    void SetPos(glm::ivec2 InPos);

    /// Nothing for a missing record or one without units.
    void Refresh(const FightEntryRef& InData, int InTeamID);
    void RefreshUnitsPositions();
    /// The local offset of unit InUnitIndex of InUnitsAmount.
    glm::vec3 GetUnitPossOffset(int InUnitIndex, int InUnitsAmount) const;

private:
    void RefreshBadge();
};

} // namespace Kelvarn
