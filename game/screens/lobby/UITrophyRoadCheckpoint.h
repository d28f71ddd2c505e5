#pragma once
// One checkpoint of the reward road: a disc with the level's number (or a crown on a boss level), the link to
// the next checkpoint, and the reward that the road pays at that level with its amount.
// - Refresh draws it for a level against the player's level: done, current (at double size) or still to come.
//   Drawing ends whatever animation was still running on it, so a drawn checkpoint always looks as drawn.
// - The animations are the reward road's steps: done, grown to current, reached (its reward flies to where it
//   lands), not reached, and lost. They run on game time and leave their look until the next Refresh.
// - The reward's icon is loaded with the current state; a failed or cancelled load keeps the previous icon.

#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "framework/economy/Item.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <vector>

namespace Engine
{
class Image;
class Label;
class Slider;
template <class T>
class Fields;
} // namespace Engine

namespace Kelvarn
{

enum class ECheckpointType
{
    DEFAULT = 0,
    BOSS = 1
};

enum class ECheckpointState
{
    DONE = 0,
    CURRENT = 1,
    TODO = 2
};

class UITrophyRoadCheckpoint : public Engine::Component
{
public:
    static constexpr float CurrentScale = 2.0f;

    Engine::Ref<Engine::Image> BG;
    Engine::Ref<Engine::Image> BossIcon;
    Engine::Ref<Engine::Label> LevelNum;
    /// By state: DONE, CURRENT, TODO.
    std::vector<glm::vec4> StateColors;
    Engine::Ref<Engine::Slider> MySlider;
    Engine::Ref<Engine::Image> RewardIcon;
    Engine::Ref<Engine::Label> RewardAmount;
    /// Entry 1 for a level still to come, entry 0 otherwise.
    std::vector<glm::vec4> RewardIconColors;
    float SliderAnimDuration = 1.0f;
    float PunchAnimDuration = 0.5f;
    glm::vec3 PunchScale{0.0f};

    ECheckpointType CurrentType = ECheckpointType::DEFAULT;
    ECheckpointState CurrentState = ECheckpointState::TODO;
    Tamblo::Item MyReward;
    /// The address of the icon shown; empty before the first one arrives.
    std::string LoadedSpriteAsset;

    static void Describe(Engine::Fields<UITrophyRoadCheckpoint>& InFields);

    int LevelIndex() const { return ShownLevel; }
    void SetLevelIndex(int InLevelIndex) { ShownLevel = InLevelIndex; }

    /// Draws the checkpoint for InLevelIndex while the player is at CurrentLevel.
    void Refresh(int InLevelIndex, int CurrentLevel);
    void RefreshType();
    void RefreshState();
    void RefreshReward(int InLevelIndex);
    /// Started without waiting: the amount at once, the icon when it has loaded.
    Engine::Task<> InitRewardIcon(Tamblo::Item InReward);

    /// The disc grows to the current size.
    void ScaleUpAnimation();
    /// The disc turns done and shrinks while the link fills; returns the link's tween.
    Engine::TweenHandle DoneAnimation();
    /// The link fills and empties again.
    void NotDoneAnimation();
    Engine::TweenHandle CurrentAnimation() { return CurrentAnimationInternal(); }
    Engine::TweenHandle LoseAnimation() { return LoseAnimationInternal(); }
    /// The disc turns current and punches; the reward punches and then flies in. Returns the disc's punch.
    Engine::TweenHandle CurrentAnimationInternal();
    /// The disc turns red and punches, the reward shakes. Returns the disc's punch.
    Engine::TweenHandle LoseAnimationInternal();

private:
    /// Ends every tween that an animation left on the checkpoint's parts, and puts the reward icon back to size.
    void StopAnimations();
    glm::vec4 StateColor(ECheckpointState InState) const;
    glm::vec4 RewardIconColor(std::size_t InEntry) const;

    int ShownLevel = 0;
};

} // namespace Kelvarn
