/*
 * Lays a window of consecutive levels over the checkpoints and moves it with the player's level.
 * Drawing goes through DrawFor, which chooses the window's first level, and
 * RefreshInternalRoutine, which deals the levels out in order. GetPoint finds a checkpoint by the
 * index that the last draw gave it, so the animations draw the road before they look anything up.
 */
#include "game/screens/lobby/UITrophyRoad.h"

#include "engine/async/Scheduler.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Numbers.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "framework/ui/UIShowHideElement.h"
#include "game/flow/Constants.h"
#include "game/flow/GameInstance.h"
#include "game/flow/profile/UserController.h"
#include "game/flow/state/TheGameMode.h"
#include "game/screens/lobby/UITrophyRoadCheckpoint.h"

#include <algorithm>

namespace Kelvarn
{
namespace
{
/// Levels shown before the current one, once there are that many.
constexpr int LevelsBeforeCurrent = 2;
} // namespace

void UITrophyRoad::Describe(Engine::Fields<UITrophyRoad>& /*InFields*/)
{
}

ATrophyRoad* UITrophyRoad::MyTrophyRoad() const
{
    UserController* Profile = RoadOwner.Get();
    return Profile ? &Profile->TRoad : nullptr;
}

void UITrophyRoad::BeginPlay()
{
    // Must come before the first draw, which walks the collected list and would have nothing to
    // show.
    InitCheckpoints();
    CombatInit(Engine::Ref<UserController>(TheGameMode::Exist() ? TheGameMode::I().User() : nullptr));
    ATrophyRoad* Road = MyTrophyRoad();
    if (!Road)
        return;
    Road->EventOnProgressUpdate.Add(this, &UITrophyRoad::MyTrophyRoadOnEventOnProgressUpdate);
    DrawFor(Road->CurrentLevel);
}

void UITrophyRoad::EndPlay()
{
    if (ATrophyRoad* Road = MyTrophyRoad())
        Road->EventOnProgressUpdate.Remove(this, &UITrophyRoad::MyTrophyRoadOnEventOnProgressUpdate);
}

void UITrophyRoad::RefreshCurrentState()
{
    if (const ATrophyRoad* Road = MyTrophyRoad())
        DrawFor(Road->CurrentLevel);
}

void UITrophyRoad::MyTrophyRoadOnEventOnProgressUpdate(int /*InCurrentXP*/, int InCurrentLevel)
{
    DrawFor(InCurrentLevel);
}

void UITrophyRoad::SetStateForLevel(int CurrentLevel)
{
    DrawFor(CurrentLevel);
}

void UITrophyRoad::CombatInit(const Engine::Ref<UserController>& InProfile)
{
    RoadOwner = InProfile;
}

void UITrophyRoad::InitCheckpoints()
{
    Checkpoints.clear();
    // The children's order becomes the order of levels; a child without a checkpoint is passed
    // over.
    for (const Engine::Object* Child : Owner().Children())
        if (UITrophyRoadCheckpoint* Point = Child->Find<UITrophyRoadCheckpoint>())
            Checkpoints.emplace_back(Point);
}

void UITrophyRoad::DrawFor(int InLevel)
{
    // Level 5 starts the window at 3, so the checkpoints show 3, 4, 5, 6 and so on. Levels 1, 2
    // and 3 all start it at 1, since no level lies below that.
    RefreshInternalRoutine(std::max(InLevel - LevelsBeforeCurrent, 1), InLevel);
}

void UITrophyRoad::RefreshInternalRoutine(int InBeginFromLevel, int CurrentLevel)
{
    int Level = InBeginFromLevel;
    // The level advances only for a checkpoint that still exists, so a lost one leaves no gap in
    // the numbers.
    for (const Engine::Ref<UITrophyRoadCheckpoint>& Held : Checkpoints)
        if (UITrophyRoadCheckpoint* Point = Held.Get())
        {
            Point->Refresh(Level, CurrentLevel);
            Level = Engine::SaturatingAdd(Level, 1);
        }
}

void UITrophyRoad::CombatAnimation(bool bWin, int InCurrentLevel, float InAnimDelay)
{
    // A win that brought the player to level 6 was fought on 5; a loss at level 5 was also fought
    // on 5. Both then animate the step from 5 to 6.
    const int Fought = bWin ? InCurrentLevel - 1 : InCurrentLevel;
    // After a win the road may already be drawn for the risen level, so it is set back to the
    // fought one before it is shown.
    DrawFor(Fought);
    if (Tamblo::UIShowHideElement* Element = Owner().Find<Tamblo::UIShowHideElement>())
        Element->Show(false);
    static_cast<void>(PlayAnimationTask(bWin, Engine::SaturatingAdd(Fought, 1), InAnimDelay));
}

UITrophyRoadCheckpoint* UITrophyRoad::GetPoint(int InLevelIndex) const
{
    for (const Engine::Ref<UITrophyRoadCheckpoint>& Held : Checkpoints)
        if (UITrophyRoadCheckpoint* Point = Held.Get(); Point && Point->LevelIndex() == InLevelIndex)
            return Point;
    return nullptr;
}

Engine::TweenHandle UITrophyRoad::PrevDoneAnimation(int InPrevLevelIndex)
{
    // The next disc starts growing now, not when the link is full, so the two movements overlap.
    if (UITrophyRoadCheckpoint* Next = GetPoint(Engine::SaturatingAdd(InPrevLevelIndex, 1)))
        Next->ScaleUpAnimation();
    UITrophyRoadCheckpoint* Prev = GetPoint(InPrevLevelIndex);
    return Prev ? Prev->DoneAnimation() : Engine::TweenHandle();
}

void UITrophyRoad::CurrentAnimation(int InCurrentIndex)
{
    if (UITrophyRoadCheckpoint* Point = GetPoint(InCurrentIndex))
        Point->CurrentAnimationInternal();
}

Engine::Task<> UITrophyRoad::PlayAnimationTask(bool bWin, int InNewLevel, float InDelay)
{
    co_await Engine::Delay(InDelay, TheGameMode::GetCancellationToken());
    const int Fought = InNewLevel - 1;
    // Drawn again because the road may have been redrawn for another level during the wait. This
    // also gives the checkpoints the indexes that the two lookups below need.
    DrawFor(Fought);
    UITrophyRoadCheckpoint* Prev = GetPoint(Fought);
    UITrophyRoadCheckpoint* Next = GetPoint(InNewLevel);
    // With level 5 fought the window starts at 3, so level 6 is on the fourth checkpoint; a
    // shorter road stops here.
    if (!Prev || !Next)
        co_return;
    if (!bWin)
    {
        Prev->NotDoneAnimation();
        // The delay applies to the returned tween, the disc's punch; the red tint and the icon's
        // shake start without it.
        Next->LoseAnimationInternal().Delay(LoseDiscPunchDelay);
        co_return;
    }
    const Engine::Ref<UITrophyRoad> Self(this);
    // The new level takes its current look only when the fought level's link has filled, so the
    // step reads from left to right in time: done first, then current.
    PrevDoneAnimation(Fought).OnComplete(
        [Self, InNewLevel]
        {
            GameInstance::PlaySound(Constants::Sounds::NextLocation);
            if (UITrophyRoad* Live = Self.Get())
                Live->CurrentAnimation(InNewLevel);
        });
}

} // namespace Kelvarn
