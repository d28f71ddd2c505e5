/*
 * Names the two fields that content can set on a board object, and records its place while moving
 * it, without touching the grid.
 */
#include "game/board/GridObject.h"

#include "engine/core/JsonFields.h"

namespace Kelvarn
{

void GridObject::Describe(Engine::Fields<GridObject>& InFields)
{
    InFields.Add("bStatic", &GridObject::bStatic).Add("SizeInCells", &GridObject::SizeInCells);
}

void GridObject::SetPos(glm::vec3 NewWorldPos, glm::ivec2 NewGridPos)
{
    CurrentWorldPos = NewWorldPos;
    CurrentGridPos = NewGridPos;
    Owner().SetPosition(NewWorldPos);
}

} // namespace Kelvarn
