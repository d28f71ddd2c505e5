#include "game/GameTypes.h"

#include "game/board/BoardTypes.h"
#include "game/flow/FlowTypes.h"
#include "game/screens/ScreenTypes.h"

namespace Kelvarn
{

void RegisterGameTypes()
{
    RegisterFlowTypes();
    RegisterBoardTypes();
    RegisterScreenTypes();
}

} // namespace Kelvarn
