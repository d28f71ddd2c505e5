#pragma once
// The space a turn is made in: the world's axes, or the object's own.

namespace Tamblo
{

enum class ESpace : int
{
    World = 0,
    Self = 1
};

} // namespace Tamblo
