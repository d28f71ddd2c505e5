/*
 * Ties the visual component classes to their text names in the engine's component type table.
 */
#include "engine/visual/VisualTypes.h"

#include "engine/scene/ComponentTypes.h"
#include "engine/visual/BlobShadow.h"
#include "engine/visual/MeshRenderer.h"
#include "engine/visual/Model.h"
#include "engine/visual/ParticleEmitter.h"
#include "engine/visual/Shape.h"
#include "engine/visual/Sprite.h"
#include "engine/visual/Trail.h"

namespace Engine
{

void RegisterVisualTypes()
{
    // Content refers to these strings, so renaming one breaks the content that uses it, although
    // the code still compiles.
    ComponentTypes::Register<Shape>("Shape");
    ComponentTypes::Register<BlobShadow>("BlobShadow");
    ComponentTypes::Register<MeshRenderer>("MeshRenderer");
    ComponentTypes::Register<Sprite>("Sprite");
    ComponentTypes::Register<ParticleEmitter>("ParticleEmitter");
    ComponentTypes::Register<Trail>("Trail");
    ComponentTypes::Register<Model>("Model");
}

} // namespace Engine
