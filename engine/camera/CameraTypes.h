#pragma once

namespace Engine
{

/// Registers the camera, the virtual cameras, their target groups and the brain for content files.
void RegisterCameraTypes();

} // namespace Engine
