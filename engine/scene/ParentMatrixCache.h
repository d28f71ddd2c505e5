#pragma once
// World matrices with the last few parents' remembered, for walks over many objects that meet the same parents
// one after another: the pieces of a model share a handful of bones, and the bars of a toy hang from the toy.
// Each chain of parents is then multiplied once. It holds while nothing moves; make a new one after.

#include <glm/mat4x4.hpp>

#include <array>
#include <cstddef>

namespace Engine
{
class Object;

class ParentMatrixCache
{
public:
    /// The object's world matrix, as Object::WorldMatrix gives it.
    glm::mat4 WorldMatrixOf(const Object& InObject);
    /// The world matrix of the object's parent; the identity for a top-level object.
    glm::mat4 ParentMatrixOf(const Object& InObject);

private:
    glm::mat4 Remembered(const Object& InParent);

    static constexpr std::size_t Slots = 8;

    // Apart from their matrices, so that looking a parent up reads one cache line.
    std::array<const Object*, Slots> Parents{};
    std::array<glm::mat4, Slots> Matrices{};
    std::size_t Next = 0;
};

} // namespace Engine
