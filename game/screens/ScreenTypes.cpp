#include "game/screens/ScreenTypes.h"

#include "engine/scene/ComponentTypes.h"

namespace Kelvarn
{

void RegisterScreenTypes()
{
}

} // namespace Kelvarn
