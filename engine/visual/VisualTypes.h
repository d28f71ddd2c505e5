#pragma once
// Registers the visual component types by the names content files use: "Shape", "BlobShadow",
// "MeshRenderer", "Sprite", "ParticleEmitter", "Trail" and "Model". Called once at start-up; calling it
// again changes nothing.

namespace Engine
{

void RegisterVisualTypes();

} // namespace Engine
