#pragma once

namespace Engine
{
/// Registers the path-finding components for content files.
void RegisterPathTypes();
} // namespace Engine
