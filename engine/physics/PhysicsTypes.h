#pragma once

namespace Engine
{
/// Registers the 2D physics components for content files.
void RegisterPhysicsTypes();
} // namespace Engine
