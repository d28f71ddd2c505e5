/*
 * Binds the two pool components to fixed name strings, which must stay unchanged even if a class
 * is renamed.
 */
#include "framework/pool/PoolTypes.h"

#include "engine/scene/ComponentTypes.h"
#include "framework/pool/PoolObject.h"
#include "framework/pool/TheObjectPool.h"

namespace Tamblo
{

void RegisterPoolTypes()
{
    Engine::ComponentTypes::Register<TheObjectPool>("TheObjectPool");
    Engine::ComponentTypes::Register<PoolObject>("PoolObject");
}

} // namespace Tamblo
