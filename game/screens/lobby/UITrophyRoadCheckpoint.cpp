/*
 * Shows one level of the road as a disc, a link and a reward, either at once or through tweens.
 * Refresh is the immediate path: it stops what is running, derives type and state from the two
 * levels and sets the parts from them. The animation methods change only the look and leave
 * CurrentState alone, so the next Refresh replaces whatever they left. UITrophyRoad decides which
 * of them runs and when.
 */
#include "game/screens/lobby/UITrophyRoadCheckpoint.h"

#include "engine/assets/Catalogue.h"
#include "engine/core/JsonFields.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTweens.h"
#include "framework/core/Constants.h"
#include "game/flow/Constants.h"
#include "game/flow/KelvarnStatics.h"
#include "game/flow/config/Configs.h"
#include "game/flow/state/TheGameMode.h"
#include "game/screens/UI.h"

namespace Kelvarn
{
namespace
{
// The amount of the soft currency reward that stands in when there is no road config to ask.
constexpr int FallbackRewardAmount = 777;
// The reward icon's tween is shorter than the disc's: with a PunchAnimDuration of 1 second it ends
// at 0.75.
constexpr float RewardPunchShare = 0.75f;
const glm::vec4 LostColor(1.0f, 0.0f, 0.0f, 1.0f);

// Scale tweens work on the scene object, while colour and value tweens take the component itself.
// A missing part gives an empty reference.
Engine::Ref<Engine::Object> ObjectOf(const Engine::Component* InComponent)
{
    return InComponent ? Engine::Ref<Engine::Object>(InComponent->Owner()) : Engine::Ref<Engine::Object>();
}

void SetScale(const Engine::Component* InPart, float InScale)
{
    if (InPart)
        InPart->Owner().LocalScale = glm::vec3(InScale);
}

void SetShown(const Engine::Component* InPart, bool bInShown)
{
    if (InPart)
        InPart->Owner().SetActive(bInShown);
}
} // namespace

void UITrophyRoadCheckpoint::Describe(Engine::Fields<UITrophyRoadCheckpoint>& InFields)
{
    InFields.Add("BG", &UITrophyRoadCheckpoint::BG)
        .Add("BossIcon", &UITrophyRoadCheckpoint::BossIcon)
        .Add("LevelNum", &UITrophyRoadCheckpoint::LevelNum)
        .Add("StateColors", &UITrophyRoadCheckpoint::StateColors)
        .Add("MySlider", &UITrophyRoadCheckpoint::MySlider)
        .Add("RewardIcon", &UITrophyRoadCheckpoint::RewardIcon)
        .Add("RewardAmount", &UITrophyRoadCheckpoint::RewardAmount)
        .Add("RewardIconColors", &UITrophyRoadCheckpoint::RewardIconColors)
        .Add("SliderAnimDuration", &UITrophyRoadCheckpoint::SliderAnimDuration)
        .Add("PunchAnimDuration", &UITrophyRoadCheckpoint::PunchAnimDuration)
        .Add("PunchScale", &UITrophyRoadCheckpoint::PunchScale);
}

void UITrophyRoadCheckpoint::Refresh(int InLevelIndex, int CurrentLevel)
{
    // Has to be first, since a tween still running would write over the values set below.
    StopAnimations();
    SetLevelIndex(InLevelIndex);
    CurrentType = KelvarnStatics::IsBossLevel(InLevelIndex) ? ECheckpointType::BOSS : ECheckpointType::DEFAULT;
    CurrentState = InLevelIndex < CurrentLevel   ? ECheckpointState::DONE
                   : InLevelIndex > CurrentLevel ? ECheckpointState::TODO
                                                 : ECheckpointState::CURRENT;
    RefreshType();
    RefreshState();
    if (Engine::Label* Number = LevelNum.Get())
        Number->Text = std::to_string(InLevelIndex);
    RefreshReward(InLevelIndex);
}

void UITrophyRoadCheckpoint::RefreshType()
{
    // A boss level shows its icon in place of the number; the number's text is still written, only
    // hidden.
    SetShown(LevelNum.Get(), CurrentType == ECheckpointType::DEFAULT);
    SetShown(BossIcon.Get(), CurrentType == ECheckpointType::BOSS);
    SetScale(BG.Get(), CurrentState == ECheckpointState::CURRENT ? CurrentScale : 1.0f);
}

void UITrophyRoadCheckpoint::RefreshState()
{
    if (Engine::Image* Disc = BG.Get())
        Disc->Color = StateColor(CurrentState);
    const bool bDone = CurrentState == ECheckpointState::DONE;
    if (bDone)
        SetScale(BG.Get(), 1.0f);
    // Only a passed level has a full link. The current level's link is empty, which is where
    // DoneAnimation and NotDoneAnimation begin to fill it.
    if (Engine::Slider* Link = MySlider.Get())
        Link->SetValue(bDone ? 1.0f : 0.0f);
    // Entry 1 tints the reward of a level still ahead, entry 0 that of a current or passed one.
    if (Engine::Image* Icon = RewardIcon.Get())
        Icon->Color = RewardIconColor(CurrentState == ECheckpointState::TODO ? 1 : 0);
}

void UITrophyRoadCheckpoint::RefreshReward(int InLevelIndex)
{
    // Set first so that MyReward holds a complete item even when no config is loaded; the config's
    // answer replaces it.
    MyReward = Tamblo::Item(std::string(Tamblo::Constants::ItemTypes::Resource), std::string(Constants::Inv::RES_SOFT),
                            FallbackRewardAmount, 0);
    if (Configs::Exist())
        if (const TrophyRoadConfig* Road = Configs::I().TrophyRoad.Get())
            MyReward = Road->GetRewardForLevel(InLevelIndex);
    // MyReward must already be the new reward here, because a finished load is compared with it.
    static_cast<void>(InitRewardIcon(MyReward));
}

// The reward is taken by value, so the coroutine keeps its own copy while it waits and a later
// Refresh may change MyReward freely.
Engine::Task<> UITrophyRoadCheckpoint::InitRewardIcon(Tamblo::Item InReward)
{
    // A reward without an id leaves the previous amount and icon in place.
    if (InReward.UID.empty())
        co_return;
    // Written before the load, so the amount does not wait for the sprite.
    if (Engine::Label* Amount = RewardAmount.Get())
        Amount->Text = std::to_string(InReward.Amount);
    const std::string Address = KelvarnStatics::GetRewardSpritePath(&InReward);
    Engine::FileLoad Load = Engine::Catalogue::Load(Address, TheGameMode::GetCancellationToken());
    const std::shared_ptr<const Engine::AssetFile> File = co_await Load;
    // A load that arrives after the checkpoint moved on to another reward shows nothing.
    Engine::Image* Icon = RewardIcon.Get();
    // The comparison is between sprite addresses, not levels: if the checkpoint has moved to
    // another level whose reward uses the same sprite, the late load is still right and is shown.
    if (!File || File->Bytes.empty() || !Icon || Address != KelvarnStatics::GetRewardSpritePath(&MyReward))
        co_return;
    LoadedSpriteAsset = Address;
    Icon->Sprite = LoadedSpriteAsset;
}

void UITrophyRoadCheckpoint::ScaleUpAnimation()
{
    // Changes the size alone; the colour of the current state follows in CurrentAnimationInternal.
    Engine::Tween::Scale(ObjectOf(BG.Get()), CurrentScale, SliderAnimDuration);
}

Engine::TweenHandle UITrophyRoadCheckpoint::DoneAnimation()
{
    Engine::Tween::Color(BG, StateColor(ECheckpointState::DONE), SliderAnimDuration);
    Engine::Tween::Scale(ObjectOf(BG.Get()), 1.0f, SliderAnimDuration);
    // The three tweens share one duration. The link's is returned so that the caller can chain the
    // next level's animation to the moment it is full.
    return Engine::Tween::Value(MySlider, 1.0f, SliderAnimDuration);
}

void UITrophyRoadCheckpoint::NotDoneAnimation()
{
    // The callback captures copies of the link and the duration, so it does not touch the
    // checkpoint when it runs. Filling and emptying take SliderAnimDuration each: at 0.5 seconds
    // the whole movement lasts 1 second.
    const Engine::Ref<Engine::Slider> Link = MySlider;
    const float Seconds = SliderAnimDuration;
    Engine::Tween::Value(Link, 1.0f, Seconds)
        .OnComplete([Link, Seconds] { Engine::Tween::Value(Link, 0.0f, Seconds); });
}

Engine::TweenHandle UITrophyRoadCheckpoint::CurrentAnimationInternal()
{
    Engine::Tween::Color(BG, StateColor(ECheckpointState::CURRENT), PunchAnimDuration);
    const Engine::Ref<UITrophyRoadCheckpoint> Self(this);
    // The reward leaves from this tween's completion, at three quarters of PunchAnimDuration,
    // while the disc is still punching.
    Engine::Tween::PunchScale(ObjectOf(RewardIcon.Get()), PunchScale, RewardPunchShare * PunchAnimDuration, 1, 1.0f)
        .OnComplete(
            [Self]
            {
                // The checkpoint, its icon and the game mode may each have gone by the time the
                // punch ends, so all are looked up again here.
                UITrophyRoadCheckpoint* Live = Self.Get();
                Engine::Image* Icon = Live ? Live->RewardIcon.Get() : nullptr;
                if (!Icon)
                    return;
                if (UI* Root = TheGameMode::Exist() ? TheGameMode::I().UI.Get() : nullptr)
                    static_cast<void>(Root->ShowResVFX(Live->MyReward, Icon->Owner().Position()));
                // Until now the icon has kept the tint of a level ahead from the last draw; it
                // changes once the reward has been sent off.
                Icon->Color = Live->RewardIconColor(0);
            });
    return Engine::Tween::PunchScale(ObjectOf(BG.Get()), PunchScale, PunchAnimDuration, 1, 1.0f);
}

Engine::TweenHandle UITrophyRoadCheckpoint::LoseAnimationInternal()
{
    Engine::Tween::Color(BG, LostColor, PunchAnimDuration);
    // The reward only shakes: nothing flies and its tint stays, because the level was not reached.
    // The red disc stays until the next Refresh.
    Engine::Tween::ShakeScale(ObjectOf(RewardIcon.Get()), PunchScale, RewardPunchShare * PunchAnimDuration, 1, 1.0f,
                              true);
    return Engine::Tween::PunchScale(ObjectOf(BG.Get()), PunchScale, PunchAnimDuration, 1, 1.0f);
}

void UITrophyRoadCheckpoint::StopAnimations()
{
    // Colour tweens were started on the image and scale tweens on its object, so each part has to
    // be stopped under both.
    Engine::Tween::KillAll(BG);
    Engine::Tween::KillAll(ObjectOf(BG.Get()));
    Engine::Tween::KillAll(RewardIcon);
    Engine::Tween::KillAll(ObjectOf(RewardIcon.Get()));
    Engine::Tween::KillAll(MySlider);
    // The disc, the link and the colours are drawn anew; only the icon's punch has nothing that sets it back.
    SetScale(RewardIcon.Get(), 1.0f);
}

glm::vec4 UITrophyRoadCheckpoint::StateColor(ECheckpointState InState) const
{
    // The state's numeric value is the index, so StateColors has to follow the order of the
    // enumeration. A list that is too short gives white instead of a read past its end.
    const auto Entry = static_cast<std::size_t>(InState);
    return Entry < StateColors.size() ? StateColors[Entry] : glm::vec4(1.0f);
}

glm::vec4 UITrophyRoadCheckpoint::RewardIconColor(std::size_t InEntry) const
{
    return InEntry < RewardIconColors.size() ? RewardIconColors[InEntry] : glm::vec4(1.0f);
}

} // namespace Kelvarn
