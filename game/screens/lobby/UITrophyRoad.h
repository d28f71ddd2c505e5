#pragma once
// The reward road on the merge screen: a short stretch of the player's levels, one checkpoint each (the
// checkpoints are the road object's direct children, in level order), with the level shown as the third once
// the player is at level 3 or more, and level 1 always the first.
// - It follows the player's road record: whenever its level is set the road is drawn for it at once, and each
//   MERGE activation draws it for the player's level.
// - After a fight it shows the step the fight made: the fought level is drawn current, then after a win it
//   turns done and the next one grows to current and sends its reward flying in; after a loss or an exit the
//   fought level's link fills and empties and the next level flashes red. The animation waits on the current
//   state and ends with it; its look stays until the road is drawn again, which ends anything still running.
// - It needs at least four checkpoints: an animation whose level is not on the road ends and leaves it drawn.

#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <vector>

namespace Engine
{
template <class T>
class Fields;
}

namespace Kelvarn
{
class ATrophyRoad;
class UITrophyRoadCheckpoint;
class UserController;

class UITrophyRoad : public Engine::Component
{
public:
    static constexpr float LoseDiscPunchDelay = 0.5f;

    /// Built once by InitCheckpoints.
    std::vector<Engine::Ref<UITrophyRoadCheckpoint>> Checkpoints;

    static void Describe(Engine::Fields<UITrophyRoad>& InFields);

    /// The road record of the profile that the road follows; none before BeginPlay or CombatInit.
    ATrophyRoad* MyTrophyRoad() const;

    /// Once, from the screen root: collects the checkpoints, follows the player's road and draws it.
    void BeginPlay();
    void EndPlay();
    /// Draws the road for the player's level.
    void RefreshCurrentState();
    void MyTrophyRoadOnEventOnProgressUpdate(int InCurrentXP, int InCurrentLevel);
    void SetStateForLevel(int CurrentLevel);
    /// Follows the road of InProfile from now on, without subscribing to it.
    void CombatInit(const Engine::Ref<UserController>& InProfile);
    /// The k-th checkpoint shows level InBeginFromLevel + k.
    void RefreshInternalRoutine(int InBeginFromLevel, int CurrentLevel);
    /// InCurrentLevel is the player's level after the fight: after a win it has already risen.
    void CombatAnimation(bool bWin, int InCurrentLevel, float InAnimDelay);
    UITrophyRoadCheckpoint* GetPoint(int InLevelIndex) const;
    /// The next level grows to current while InPrevLevelIndex turns done; the link's tween of the latter.
    Engine::TweenHandle PrevDoneAnimation(int InPrevLevelIndex);
    void CurrentAnimation(int InCurrentIndex);
    Engine::Task<> PlayAnimationTask(bool bWin, int InNewLevel, float InDelay);

private:
    void InitCheckpoints();
    /// The current level third once it is 3 or more.
    void DrawFor(int InLevel);

    Engine::Ref<UserController> RoadOwner;
};

} // namespace Kelvarn
