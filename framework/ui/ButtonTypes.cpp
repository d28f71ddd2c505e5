/*
 * Ties button and reward-effect classes to the name strings by which components are registered.
 * Each string is separate from its C++ class name, so renaming a class leaves the registered name
 * alone, while changing a string breaks content that uses it.
 */
#include "framework/ui/ButtonTypes.h"

#include "engine/scene/ComponentTypes.h"
#include "framework/ui/ButtonAnimation.h"
#include "framework/ui/ButtonClickSound.h"
#include "framework/ui/NeedClickButton.h"
#include "framework/ui/UIButtonClick.h"
#include "framework/ui/UIResVFX.h"
#include "framework/ui/UIResVFXBunch.h"
#include "framework/ui/UIResVFXBunchAsync.h"

namespace Tamblo
{

void RegisterButtonTypes()
{
    Engine::ComponentTypes::Register<UIButtonClick>("UIButtonClick");
    Engine::ComponentTypes::Register<ButtonAnimation>("ButtonAnimation");
    Engine::ComponentTypes::Register<ButtonClickSound>("ButtonClickSound");
    Engine::ComponentTypes::Register<NeedClickButton>("NeedClickButton");
    Engine::ComponentTypes::Register<UIResVFX>("UIResVFX");
    // UIResVFXAsync has no header of its own in the list above; its declaration arrives through
    // one of the others.
    Engine::ComponentTypes::Register<UIResVFXAsync>("UIResVFXAsync");
    Engine::ComponentTypes::Register<UIResVFXBunch>("UIResVFXBunch");
    Engine::ComponentTypes::Register<UIResVFXBunchAsync>("UIResVFXBunchAsync");
}

} // namespace Tamblo
