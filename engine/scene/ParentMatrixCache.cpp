#include "engine/scene/ParentMatrixCache.h"

#include "engine/scene/Object.h"

namespace Engine
{

glm::mat4 ParentMatrixCache::WorldMatrixOf(const Object& InObject)
{
    const Object* Parent = InObject.Parent();
    return Parent ? Remembered(*Parent) * InObject.LocalMatrix() : InObject.LocalMatrix();
}

glm::mat4 ParentMatrixCache::ParentMatrixOf(const Object& InObject)
{
    const Object* Parent = InObject.Parent();
    return Parent ? Remembered(*Parent) : glm::mat4(1.0f);
}

glm::mat4 ParentMatrixCache::Remembered(const Object& InParent)
{
    for (std::size_t I = 0; I < Slots; ++I)
        if (Parents[I] == &InParent)
            return Matrices[I];
    // The ancestors are remembered first; a chain deeper than the slots then only evicts, never writes one
    // parent's matrix into another's slot.
    const glm::mat4 Matrix = WorldMatrixOf(InParent);
    Parents[Next] = &InParent;
    Matrices[Next] = Matrix;
    Next = (Next + 1) % Slots;
    return Matrix;
}

} // namespace Engine
