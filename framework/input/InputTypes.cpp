/*
 * Ties three pointer-input classes to names; the name is a string apart from the class, so a class
 * can be renamed without touching content.
 */
#include "framework/input/InputTypes.h"

#include "engine/scene/ComponentTypes.h"
#include "framework/input/ClickListener.h"
#include "framework/input/DoubleClickListener.h"
#include "framework/input/DragRotateTag.h"

namespace Tamblo
{

void RegisterInputTypes()
{
    Engine::ComponentTypes::Register<ClickListener>("ClickListener");
    Engine::ComponentTypes::Register<DoubleClickListener>("DoubleClickListener");
    Engine::ComponentTypes::Register<DragRotateTag>("DragRotateTag");
}

} // namespace Tamblo
