#pragma once
// What every object standing on the board carries (a squad, the bonus squad, a lock): the cell it is
// recorded on and the world position recorded with it. A static object is a lock: it is never swapped, and
// its cell counts as locked. The board's rules treat every object as one cell; SizeInCells is what the model
// writes.

#include "engine/scene/Component.h"
#include "game/flow/Constants.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine
{
template <class T>
class Fields;
}

namespace Kelvarn
{

class GridObject : public Engine::Component
{
public:
    bool bStatic = false;
    glm::ivec2 SizeInCells{1, 1};
    /// Its lowest column and row; NonValidPos until it is first placed.
    glm::ivec2 CurrentGridPos = Constants::Grid::NonValidPos;
    glm::vec3 CurrentWorldPos{0.0f};

    static void Describe(Engine::Fields<GridObject>& InFields);

    /// Records both and moves the object to NewWorldPos.
    void SetPos(glm::vec3 NewWorldPos, glm::ivec2 NewGridPos);
};

} // namespace Kelvarn
