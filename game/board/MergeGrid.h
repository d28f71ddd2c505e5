#pragma once
// The board: it owns the Grid2D, makes the locks of the player's saved locked cells, unlocks them in saved
// order, and places, swaps and removes the objects standing on it.
// - BeginPlay runs once per game scene, after the player's record is loaded; before it every query answers
//   false, none or NonValidPos.
// - A placement the board refuses puts the object back on the cell and at the position it had before, so a
//   drop on an occupied, locked or invalid cell undoes itself.
// - An object keeps its recorded cell after Remove; the squad that is dragged is off the array but remembers
//   where it came from.
// - Nothing here is saved: squads keep their own cells, and the locked cells live in the player's record.

#include "engine/assets/TemplateRef.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/board/Grid2D.h"
#include "game/board/GridObject.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <vector>

namespace Engine
{
template <class T>
class Fields;
}

namespace Kelvarn
{

class MergeGrid : public Engine::Component
{
public:
    /// Width, height (both rounded half to even) and cell size.
    glm::vec3 GridWidthHeaightCellSize{5.0f, 5.0f, 3.0f};
    Engine::TemplateRef LockPrefab;
    Engine::Ref<Engine::Object> LocksParent;
    /// The locks in saved order; none until a locked cell was found.
    std::optional<std::vector<Engine::Ref<GridObject>>> GridLocks;
    /// Shows a green (free) or red (taken) dot over every cell.
    bool bDragGridStateGizmos = false;

    static void Describe(Engine::Fields<MergeGrid>& InFields);

    Kelvarn::Grid2D* Grid2D() { return Model ? &*Model : nullptr; }
    const Kelvarn::Grid2D* Grid2D() const { return Model ? &*Model : nullptr; }

    void BeginPlay();
    /// Makes a lock on every cell of the player's saved locked cells, in their order.
    void InitLockedCells();
    /// Takes the first lock away and gives its cell; NonValidPos when none is left. Paying and recording the
    /// unlock are the callers'.
    glm::ivec2 UnlockCell();

    bool IsCellLocked(glm::ivec2 GridPos) const;
    GridObject* Get(glm::ivec2 GridPos) const;
    /// The cell's centre at z 0, for any cell.
    glm::vec3 GridToWorld(glm::ivec2 GridPos) const;
    /// NonValidPos off the board.
    glm::ivec2 WorldToGrid(glm::vec3 WorldPos) const;
    int GetFreeCellsAmount() const;

    /// The board has room for one more squad: a free cell within 10 of the middle, corners included.
    bool HasPlace() const;
    bool HasPlace(const Engine::Object* GO) const;
    bool HasPlace(const GridObject* GObject) const;

    /// On the cell under the object's current position.
    bool Emplace(Engine::Object* GO);
    bool Emplace(GridObject* GObject, glm::ivec2 NewGridPos);
    /// On the nearest free cell to the object's current position; the object is left as it is when none is
    /// found.
    bool EmplaceNearThePos(GridObject* GObject, int Depth, bool bDiagonalSearch);

    /// Swaps GO1 with the object on the cell under GO1's current position; OutSwapedObject is that object.
    bool Swap(Engine::Object* GO1, Engine::Object*& OutSwapedObject);
    /// Each takes the other's recorded cell; a lock on either side refuses.
    bool Swap(GridObject* GObject_1, GridObject* GObject_2);

    bool Remove(Engine::Object* GO);
    bool Remove(GridObject* GObject);
    /// Puts the object back on its recorded cell and position.
    bool InternalResetPos(GridObject* GObject);

    /// The T of each object on GridPos and on the cells of its column and row up to Distance away; cells met
    /// twice count twice.
    template <class T>
    std::vector<T*> GetObjectsWithComponentInRange(glm::ivec2 GridPos, int Distance) const;
    /// The same over the whole square of Distance around GridPos.
    template <class T>
    std::vector<T*> GetObjectsWithComponentInRange_Diagonal(glm::ivec2 GridPos, int Distance) const;

protected:
    void OnLateUpdate(float InDelta) override;

private:
    void MakeLocks(const std::vector<glm::ivec2>& InCells);
    template <class T>
    void Collect(glm::ivec2 InCell, std::vector<T*>& OutFound) const;
    /// The start cell, then its row and column, or with bInSquare the whole square, up to InDistance away.
    template <class T>
    std::vector<T*> CollectInRange(glm::ivec2 InGridPos, int InDistance, bool bInSquare) const;
    void DrawGizmos();

    std::optional<Kelvarn::Grid2D> Model;
    Engine::Ref<Engine::Object> Gizmos;
};

template <class T>
void MergeGrid::Collect(glm::ivec2 InCell, std::vector<T*>& OutFound) const
{
    if (const GridObject* Found = Get(InCell))
        if (T* Typed = Found->Owner().template Find<T>())
            OutFound.push_back(Typed);
}

template <class T>
std::vector<T*> MergeGrid::CollectInRange(glm::ivec2 InGridPos, int InDistance, bool bInSquare) const
{
    std::vector<T*> Found;
    if (!Model || !Model->IsValidGridPos(InGridPos))
        return Found;
    Collect<T>(InGridPos, Found);
    if (InDistance == 0)
        return Found;
    const int Low = -InDistance;
    const int High = InDistance;
    if (bInSquare)
    {
        for (int X = Low; X <= High; ++X)
            for (int Y = Low; Y <= High; ++Y)
                Collect<T>(InGridPos + glm::ivec2(X, Y), Found);
        return Found;
    }
    for (int X = Low; X <= High; ++X)
        Collect<T>(InGridPos + glm::ivec2(X, 0), Found);
    for (int Y = Low; Y <= High; ++Y)
        Collect<T>(InGridPos + glm::ivec2(0, Y), Found);
    return Found;
}

template <class T>
std::vector<T*> MergeGrid::GetObjectsWithComponentInRange(glm::ivec2 GridPos, int Distance) const
{
    return CollectInRange<T>(GridPos, Distance, false);
}

template <class T>
std::vector<T*> MergeGrid::GetObjectsWithComponentInRange_Diagonal(glm::ivec2 GridPos, int Distance) const
{
    return CollectInRange<T>(GridPos, Distance, true);
}

} // namespace Kelvarn
