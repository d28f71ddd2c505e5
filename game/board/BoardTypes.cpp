/*
 * Registers the board's component classes, and three unit classes from game/flow/unit, with the
 * engine under text names, then offers two FightUnitVisual methods to animation events. Class and
 * name are paired in one place, so a class added to the board needs its own line here before
 * content can name it.
 */
#include "game/board/BoardTypes.h"

#include "engine/animation/AnimationEvents.h"
#include "engine/scene/ComponentTypes.h"
#include "game/board/DragAndDrop.h"
#include "game/board/FightEntry.h"
#include "game/board/GridCellVisual.h"
#include "game/board/GridObject.h"
#include "game/board/MergeController.h"
#include "game/board/MergeEntry.h"
#include "game/board/MergeGameStateController.h"
#include "game/board/MergeGrid.h"
#include "game/board/MergeGridVisual.h"
#include "game/board/MergePairIndication.h"
#include "game/board/MergePairIndicationOnDrag.h"
#include "game/board/MergePairsVisual.h"
#include "game/board/UnitBonusEntry.h"
#include "game/flow/unit/FightUnit.h"
#include "game/flow/unit/FightUnitVisual.h"
#include "game/flow/unit/UIMaxVisualLevelReachedIndication.h"

namespace Kelvarn
{

void RegisterBoardTypes()
{
    using Engine::ComponentTypes;
    // The string, not the C++ name, is what content refers to. A class can be renamed as long as
    // its string stays, while a changed string cuts off content that still uses the old one.
    ComponentTypes::Register<DragAndDrop>("DragAndDrop");
    ComponentTypes::Register<FightEntry>("FightEntry");
    ComponentTypes::Register<FightUnit>("FightUnit");
    ComponentTypes::Register<FightUnitVisual>("FightUnitVisual");
    ComponentTypes::Register<GridCellVisual>("GridCellVisual");
    ComponentTypes::Register<GridObject>("GridObject");
    ComponentTypes::Register<MergeController>("MergeController");
    ComponentTypes::Register<MergeEntry>("MergeEntry");
    ComponentTypes::Register<MergeGameStateController>("MergeGameStateController");
    ComponentTypes::Register<MergeGrid>("MergeGrid");
    ComponentTypes::Register<MergeGridVisual>("MergeGridVisual");
    ComponentTypes::Register<MergePairIndication>("MergePairIndication");
    ComponentTypes::Register<MergePairIndicationOnDrag>("MergePairIndicationOnDrag");
    ComponentTypes::Register<MergePairsVisual>("MergePairsVisual");
    ComponentTypes::Register<UIMaxVisualLevelReachedIndication>("UIMaxVisualLevelReachedIndication");
    ComponentTypes::Register<UnitBonusEntry>("UnitBonusEntry");

    // Event names are text as well and count to the letter: AnimNotifyHit has no underscore,
    // AnimNotify_VFX has one.
    Engine::AnimationEvents::Offer<FightUnitVisual>("AnimNotifyHit", &FightUnitVisual::AnimNotifyHit);
    Engine::AnimationEvents::Offer<FightUnitVisual>("AnimNotify_VFX", &FightUnitVisual::AnimNotify_VFX);
}

} // namespace Kelvarn
