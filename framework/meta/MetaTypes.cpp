/*
 * Ties each component class to the fixed text name that content looks it up by, so renaming a
 * class must leave its string unchanged.
 */
#include "framework/meta/MetaTypes.h"

#include "engine/scene/ComponentTypes.h"
#include "framework/meta/ATaskMaster.h"
#include "framework/meta/AssetRefJson.h"
#include "framework/meta/Gacha.h"
#include "framework/meta/LootBoxController.h"

namespace Tamblo
{

void RegisterMetaTypes()
{
    Engine::ComponentTypes::Register<Gacha>("Gacha");
    Engine::ComponentTypes::Register<LootBoxController>("LootBoxController");
    Engine::ComponentTypes::Register<ATaskMaster>("ATaskMaster");
}

} // namespace Tamblo
