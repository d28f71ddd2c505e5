/*
 * Guides a new player through buying, merging, fighting and throwing a consumable, one hint at a
 * time, with an animated finger and a blocker per step. Game mode events drive it: they mark the
 * active hint as done and start a new pass, which picks the next hint from the saved flags.
 * CurrentActiveHint links the two halves, telling a handler which step an event completes. The
 * fight hint runs as a coroutine that pauses the fight, and the handlers lift that pause later.
 * Once both closing flags are saved, the object destroys itself.
 */
#include "game/flow/hints/Hints.h"

#include "engine/async/Scheduler.h"
#include "engine/camera/Camera.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTweens.h"
#include "framework/persistence/Persistence.h"
#include "game/board/MergeController.h"
#include "game/board/MergeEntry.h"
#include "game/board/MergeGameStateController.h"
#include "game/fight/EFightResult.h"
#include "game/fight/FightController.h"
#include "game/fight/FightGameStateController.h"
#include "game/fight/FightStateData.h"
#include "game/flow/Constants.h"
#include "game/flow/KelvarnStatics.h"
#include "game/flow/config/FightEntryData.h"
#include "game/flow/profile/UserController.h"
#include "game/flow/state/TheGameMode.h"
#include "game/flow/unit/FightUnit.h"
#include "game/screens/fight/UIFightConsumableButton.h"
#include "game/screens/fight/UIFightConsumables.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <array>

namespace Kelvarn
{
namespace
{
// Indexed by the value of EHint, so the order must match the enum. The names are also part of the
// save keys: renaming one makes players who finished that hint see it again.
constexpr std::array<std::string_view, 8> HintNames = {"NONE",        "BUY_UNIT",   "BUY_UNIT_2", "MERGE_UNIT",
                                                       "FIGHT_CLICK", "CONSUM_USE", "ALL_MERGE",  "ALL_FIGHT"};
/// The hints that have a blocker of their own.
constexpr std::array<Hints::EHint, 5> BlockedHints = {Hints::EHint::BUY_UNIT, Hints::EHint::BUY_UNIT_2,
                                                      Hints::EHint::MERGE_UNIT, Hints::EHint::FIGHT_CLICK,
                                                      Hints::EHint::CONSUM_USE};

// The finger's moves, in seconds and canvas units.
constexpr float TapScale = 1.5f;
constexpr float TapTurnDegrees = -150.0f;
constexpr glm::vec2 TapOffset{0.0f, 64.0f};
constexpr float TapPressedScale = 0.75f;
constexpr float TapSeconds = 1.0f;
constexpr float MergePressSeconds = 0.5f;
constexpr float MergeMoveSeconds = 1.5f;
constexpr float ThrowPressSeconds = 0.25f;
constexpr float ThrowMoveSeconds = 1.0f;
constexpr float ConsumHintDelaySeconds = 1.0f;
/// The camera is at rest once it moves less than this in a frame, in world units, or after this many frames.
constexpr float CameraRestDistance = 0.002f;
// The frame limit ends the wait even if the camera never settles; at 60 frames a second it is 3
// seconds.
constexpr int CameraRestFrames = 180;

// Null without a game mode, so callers must test it.
const UserController* Profile()
{
    return TheGameMode::Exist() ? TheGameMode::I().User() : nullptr;
}

void PlaceUnder(Engine::RectTransform& InElement, Engine::Object& InParent, glm::vec2 InAnchored)
{
    // The parent comes first because the anchored position is relative to it.
    InElement.Owner().SetParent(&InParent, false);
    InElement.SetAnchoredPosition(InAnchored);
}

/// A sequence of the finger that presses for InPress s, waits as long, moves to InTo for InMove s and lets go,
/// from the start again, forever.
Engine::SequenceHandle PressMoveRelease(Engine::RectTransform& InFinger, glm::vec2 InTo, float InPress, float InMove)
{
    const Engine::Ref<Engine::Object> Finger(&InFinger.Owner());
    const Engine::Ref<Engine::RectTransform> Rect(&InFinger);
    // One round takes three times the press time plus the move time: 3 seconds for a merge (0.5 +
    // 0.5 + 1.5 + 0.5) and 1.75 seconds for a throw.
    return Engine::Tween::Sequence(Finger)
        .Append(Engine::Tween::Scale(Finger, TapPressedScale, InPress))
        .AppendInterval(InPress)
        .Append(Engine::Tween::AnchorMove(Rect, InTo, InMove))
        .Append(Engine::Tween::Scale(Finger, 1.0f, InPress))
        .Loops(-1);
}
} // namespace

void Hints::Describe(Engine::Fields<Hints>& InFields)
{
    InFields.Add("UIHint", &Hints::UIHint)
        .Add("HintFinger", &Hints::HintFinger)
        .Add("BuyButton", &Hints::BuyButton)
        .Add("FightButton", &Hints::FightButton)
        .Add("FightConsumsPanel", &Hints::FightConsumsPanel)
        .Add("BuyButtonRaycastBlocker", &Hints::BuyButtonRaycastBlocker)
        .Add("MergeRaycastBlocker", &Hints::MergeRaycastBlocker)
        .Add("FightButtonRaycastBlocker", &Hints::FightButtonRaycastBlocker)
        .Add("UseConsumRaycastBlocker", &Hints::UseConsumRaycastBlocker)
        .Add("MyCam", &Hints::MyCam)
        .Add("MyCanvas", &Hints::MyCanvas)
        .Add("ThrowField", &Hints::ThrowField);
}

// A value outside the table gives the name of NONE.
std::string_view Hints::HintName(EHint InHint)
{
    const auto Index = static_cast<std::size_t>(InHint);
    return Index < HintNames.size() ? HintNames[Index] : HintNames[0];
}

std::string Hints::GetHintSaveKey(EHint InHint)
{
    return std::string(SaveKeyPrefix) + std::string(HintName(InHint));
}

// A key that was never saved reads as 0, so a new player has every hint ahead.
bool Hints::IsHintDone(EHint InHint)
{
    return Tamblo::Persistence::GetEncrypted<int>(GetHintSaveKey(InHint), 0) != 0;
}

// This also clears the active hint and its blocker, even when InHint is not the one showing.
// Handlers that depend on CurrentActiveHint must read it before calling this. The finger is left
// as it is.
void Hints::SetHintDone(EHint InHint)
{
    Tamblo::Persistence::SaveEncrypted<int>(GetHintSaveKey(InHint), 1);
    SetCurrentActiveHint(EHint::NONE);
}

Engine::Object* Hints::BlockerOf(EHint InHint) const
{
    switch (InHint)
    {
    case EHint::BUY_UNIT:
    case EHint::BUY_UNIT_2:
        return BuyButtonRaycastBlocker.Get();
    case EHint::MERGE_UNIT:
        return MergeRaycastBlocker.Get();
    case EHint::FIGHT_CLICK:
        return FightButtonRaycastBlocker.Get();
    case EHint::CONSUM_USE:
        return UseConsumRaycastBlocker.Get();
    // NONE and the two closing flags block nothing.
    default:
        return nullptr;
    }
}

void Hints::DisableAllRaycastBlockers()
{
    for (EHint Hint : BlockedHints)
        if (Engine::Object* Blocker = BlockerOf(Hint))
            Blocker->SetActive(false);
}

void Hints::SetCurrentActiveHint(EHint InHint)
{
    CurrentActiveHint = InHint;
    // Switching everything off first leaves at most one blocker on. The order matters: the two buy
    // hints share a blocker, so clearing after switching on would turn off the one just wanted.
    DisableAllRaycastBlockers();
    if (Engine::Object* Blocker = BlockerOf(InHint))
        Blocker->SetActive(true);
}

// After a true result the object is on its way out, so the caller should do nothing more with it.
bool Hints::DestroyIfAllDone()
{
    if (!IsHintDone(EHint::ALL_MERGE) || !IsHintDone(EHint::ALL_FIGHT))
        return false;
    // The finger may be sitting under a button; this brings it back under the layer before the
    // layer is destroyed.
    DisableHintFinger();
    if (Engine::RectTransform* Layer = UIHint.Get())
        Layer->Owner().Destroy();
    Owner().Destroy();
    return true;
}

void Hints::DisableHintFinger()
{
    // The animation is stopped before the scale and rotation are reset, or a running tween would
    // write over them.
    CurrentSequence.Kill();
    Engine::RectTransform* Finger = HintFinger.Get();
    if (!Finger)
        return;
    Engine::Object& Object = Finger->Owner();
    Engine::Tween::KillAll(Engine::Ref<Engine::Object>(&Object));
    // Scaling targets the object and moving targets its rectangle, so the tweens of both have to
    // be killed.
    Engine::Tween::KillAll(HintFinger);
    Object.LocalScale = glm::vec3(1.0f);
    Object.LocalRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    Object.SetActive(false);
    // A tap hint leaves the finger parented to a button; moving it home keeps it from depending on
    // that button afterwards.
    if (Engine::RectTransform* Layer = UIHint.Get())
        PlaceUnder(*Finger, Layer->Owner(), glm::vec2(0.0f));
}

// Sets the scale but not the rotation, so it relies on DisableHintFinger having undone the turn of
// an earlier tap hint.
void Hints::ShowFingerOnLayer(glm::vec2 InAnchored)
{
    Engine::RectTransform* Finger = HintFinger.Get();
    Engine::RectTransform* Layer = UIHint.Get();
    if (!Finger || !Layer)
        return;
    PlaceUnder(*Finger, Layer->Owner(), InAnchored);
    Finger->Owner().LocalScale = glm::vec3(1.0f);
    Finger->Owner().SetActive(true);
}

void Hints::StartClickAnimOn(Engine::RectTransform& InButton)
{
    Engine::RectTransform* Finger = HintFinger.Get();
    if (!Finger)
        return;
    Engine::Object& Object = Finger->Owner();
    PlaceUnder(*Finger, InButton.Owner(), TapOffset);
    Object.LocalScale = glm::vec3(TapScale);
    Object.LocalRotation = glm::quat(glm::radians(glm::vec3(0.0f, 0.0f, TapTurnDegrees)));
    Object.SetActive(true);
    const Engine::Ref<Engine::Object> Ref(&Object);
    // The finger shrinks from 1.5 to 0.75 in one second and grows back in the next, until the
    // sequence is killed.
    CurrentSequence = Engine::Tween::Sequence(Ref)
                          .Append(Engine::Tween::Scale(Ref, TapPressedScale, TapSeconds))
                          .Loops(-1, Engine::ELoop::Yoyo);
}

// The anchored position is measured from the canvas centre, while the viewport runs from 0 to 1.
// On a canvas of 1000 by 2000, viewport (0.75, 0.25) becomes (250, -500). Without a camera or
// canvas the result is the centre.
glm::vec2 Hints::FromWorldToAnchoredPos(const glm::vec3& InWorld) const
{
    const Engine::Camera* Cam = MyCam.Get();
    const Engine::Canvas* Screen = MyCanvas.Get();
    const Engine::RectTransform* Rect = Screen ? Screen->Owner().Find<Engine::RectTransform>() : nullptr;
    if (!Cam || !Rect)
        return glm::vec2(0.0f);
    const glm::vec3 Viewport = Cam->WorldToViewport(InWorld);
    return (glm::vec2(Viewport) - glm::vec2(0.5f)) * Rect->Size();
}

void Hints::OnStart()
{
    // A player who has finished both parts needs no subscriptions at all.
    if (DestroyIfAllDone())
        return;
    ToggleSubsToTheGameModeEvents(true);
}

void Hints::OnDestroy()
{
    // The waiting coroutine uses this object's members when it resumes, so it is cancelled before
    // the object goes.
    FightHint.Cancel();
    ToggleSubsToTheGameModeEvents(false);
}

void Hints::ToggleSubsToTheGameModeEvents(bool bInSubs)
{
    // Unsubscribing uses the mode remembered when subscribing, not whichever one exists now. If
    // none was remembered, there is nothing to undo.
    TheGameMode* Mode = bInSubs ? (TheGameMode::Exist() ? &TheGameMode::I() : nullptr) : Subscribed.Get();
    if (!Mode)
        return;
    if (bInSubs)
    {
        Mode->EventOnStateActivated.Add(this, &Hints::OnEventOnStateActivated);
        Mode->EventOnNewEntry.Add(this, &Hints::OnEventOnNewEntry);
        Mode->EventOnDrag.Add(this, &Hints::OnEventOnDrag);
        Mode->EventOnConsumableUse.Add(this, &Hints::OnEventOnConsumableUse);
        Mode->EventOnFightComplete.Add(this, &Hints::OnEventOnFightComplete);
        Subscribed = Mode;
        return;
    }
    Mode->EventOnStateActivated.Remove(this, &Hints::OnEventOnStateActivated);
    Mode->EventOnNewEntry.Remove(this, &Hints::OnEventOnNewEntry);
    Mode->EventOnDrag.Remove(this, &Hints::OnEventOnDrag);
    Mode->EventOnConsumableUse.Remove(this, &Hints::OnEventOnConsumableUse);
    Mode->EventOnFightComplete.Remove(this, &Hints::OnEventOnFightComplete);
    Subscribed = {};
}

void Hints::OnEventOnStateActivated(EGameState InState)
{
    if (InState == EGameState::FIGHT)
    {
        // Reaching the fight completes this step whether or not the finger was pointing at the
        // button.
        SetHintDone(EHint::FIGHT_CLICK);
        FightStateHints();
    }
    else if (InState == EGameState::MERGE)
        MergeStateHints();
}

void Hints::OnEventOnDrag(Engine::Object& /*InDragged*/, DragAndDrop::EDragEvent InType)
{
    // Only the finger disappears when a drag starts; the active hint and its blocker stay for the
    // length of the drag. Other drag events choose the hint afresh.
    if (InType == DragAndDrop::EDragEvent::START)
        DisableHintFinger();
    else
        MergeStateHints();
}

void Hints::OnEventOnNewEntry(const FightEntryData& InData, bool /*bInLevelUp*/, bool /*bInFirstMet*/)
{
    if (CurrentActiveHint == EHint::MERGE_UNIT)
    {
        // An entry of level 0 is not the result of a merge, so the merge hint stays pending.
        if (InData.Level > 0)
            SetHintDone(EHint::MERGE_UNIT);
    }
    else if (CurrentActiveHint == EHint::BUY_UNIT_2)
        SetHintDone(EHint::BUY_UNIT_2);
    else if (CurrentActiveHint == EHint::BUY_UNIT)
        SetHintDone(EHint::BUY_UNIT);
    // The new pass shows the following step. After the first purchase, for example, it gives
    // BUY_UNIT_2 if the player can pay and the board has room.
    MergeStateHints();
}

void Hints::OnEventOnConsumableUse(const std::string& /*InConsumableID*/)
{
    // Tested before SetHintDone below, which resets the active hint; afterwards there would be no
    // telling whether the pause belongs to the hint.
    if (CurrentActiveHint == EHint::CONSUM_USE)
    {
        DisableHintFinger();
        KelvarnStatics::ToggleFightPause(false);
    }
    // A player who throws something before the hint appears has learned the step, so a hint still
    // waiting is dropped.
    FightHint.Cancel();
    SetHintDone(EHint::CONSUM_USE);
    SetHintDone(EHint::ALL_FIGHT);
    DestroyIfAllDone();
}

void Hints::OnEventOnFightComplete(EFightResult /*InResult*/)
{
    EndFightHint();
}

void Hints::EndFightHint()
{
    FightHint.Cancel();
    // With another hint or none active, the pause is not this hint's to lift.
    if (CurrentActiveHint != EHint::CONSUM_USE)
        return;
    DisableHintFinger();
    // CONSUM_USE is not saved as done here, so a fight that ends without a throw leaves the hint
    // for a later fight.
    SetCurrentActiveHint(EHint::NONE);
    KelvarnStatics::ToggleFightPause(false);
}

// One pass over the board hints, in order of priority: buying, merging, then the fight button. It
// can be called repeatedly, since it clears what the last pass showed before choosing.
void Hints::MergeStateHints()
{
    if (IsHintDone(EHint::ALL_MERGE))
        return;
    DisableHintFinger();
    // What shows below sets its own hint; a pass that shows nothing must leave no blocker behind.
    SetCurrentActiveHint(EHint::NONE);
    const UserController* User = Profile();
    // Without a profile the level is unknown and the limit is not applied.
    if (User && User->CurrentLevelIndex() >= MergeHintsLevelLimit)
    {
        SetHintDone(EHint::ALL_MERGE);
        return;
    }
    if (AreBuyHintConditionsMet())
    {
        BuyUnitHint();
        return;
    }
    Engine::Ref<Engine::Object> From;
    Engine::Ref<Engine::Object> To;
    if (AreMergeHintConditionsMet(From, To))
    {
        MergeUnitHint(*From, *To);
        return;
    }
    if (AreFightHintConditionsMet())
    {
        FightClickHint();
        return;
    }
    // BUY_UNIT_2 is not required: a player who cannot afford a second unit can still finish this
    // part.
    if (IsHintDone(EHint::BUY_UNIT) && IsHintDone(EHint::FIGHT_CLICK) && IsHintDone(EHint::MERGE_UNIT))
    {
        SetHintDone(EHint::ALL_MERGE);
        Engine::Log::Warning("All merge state hints done!");
        DestroyIfAllDone();
    }
}

bool Hints::AreBuyHintConditionsMet() const
{
    // Buying stays a candidate until both purchases are saved.
    if (IsHintDone(EHint::BUY_UNIT) && IsHintDone(EHint::BUY_UNIT_2))
        return false;
    if (!KelvarnStatics::UserHasResForUnitFromButton())
        return false;
    // A tap that finds no room buys nothing, and the blocker would keep the player from making room.
    const MergeGameStateController* Merge = TheGameMode::Exist() ? TheGameMode::I().MergeStateCtr() : nullptr;
    return Merge && Merge->BoardHasPlace();
}

void Hints::BuyUnitHint()
{
    SetCurrentActiveHint(IsHintDone(EHint::BUY_UNIT) ? EHint::BUY_UNIT_2 : EHint::BUY_UNIT);
    if (Engine::RectTransform* Button = BuyButton.Get())
        StartClickAnimOn(*Button);
}

bool Hints::AreMergeHintConditionsMet(Engine::Ref<Engine::Object>& OutFrom, Engine::Ref<Engine::Object>& OutTo) const
{
    if (IsHintDone(EHint::MERGE_UNIT) || !TheGameMode::Exist())
        return false;
    MergeGameStateController* Merge = TheGameMode::I().MergeStateCtr();
    const MergeController* Board = Merge ? Merge->MController.Get() : nullptr;
    if (!Board)
        return false;
    const std::vector<Engine::Ref<MergeEntry>> All = Board->GetAllMergeEntries();
    const auto Groups = KelvarnStatics::GetMergePotentials(All, nullptr);
    // Only the first group is examined, and it must hold two entries because both are indexed
    // below.
    if (!Groups || Groups->empty() || Groups->front().size() < 2)
        return false;
    const std::vector<Engine::Ref<MergeEntry>>& First = Groups->front();
    OutFrom = Engine::Ref<Engine::Object>(&First[0]->Owner());
    OutTo = Engine::Ref<Engine::Object>(&First[1]->Owner());
    return true;
}

void Hints::MergeUnitHint(Engine::Object& InFrom, Engine::Object& InTo)
{
    SetCurrentActiveHint(EHint::MERGE_UNIT);
    // Both ends are worked out once, when the hint appears; the finger does not follow units that
    // move later.
    const glm::vec2 From = FromWorldToAnchoredPos(InFrom.Position());
    const glm::vec2 To = FromWorldToAnchoredPos(InTo.Position());
    ShowFingerOnLayer(From);
    if (Engine::RectTransform* Finger = HintFinger.Get())
        CurrentSequence = PressMoveRelease(*Finger, To, MergePressSeconds, MergeMoveSeconds);
}

bool Hints::AreFightHintConditionsMet() const
{
    // No further condition is needed: the pass comes here only when neither buying nor merging can
    // be shown.
    return !IsHintDone(EHint::FIGHT_CLICK);
}

void Hints::FightClickHint()
{
    SetCurrentActiveHint(EHint::FIGHT_CLICK);
    if (Engine::RectTransform* Button = FightButton.Get())
        StartClickAnimOn(*Button);
}

void Hints::FightStateHints()
{
    if (IsHintDone(EHint::ALL_FIGHT))
        return;
    DisableHintFinger();
    SetCurrentActiveHint(EHint::NONE);
    // While consumables are locked by level, nothing is marked as done, so the hint gets another
    // chance in later fights.
    if (IsHintDone(EHint::CONSUM_USE) || !KelvarnStatics::IsConsumableUnlockedByLevel())
        return;
    // Ends the run of an earlier fight, so two coroutines never compete for the finger and the
    // pause. A new source is then needed because the old one stays cancelled.
    FightHint.Cancel();
    FightHint = Engine::CancelSource();
    // The run stops when either the game mode's token or this object's own source is cancelled.
    const Engine::CancelToken Token =
        Engine::CancelToken::Either(TheGameMode::GetCancellationToken(), FightHint.Token());
    [[maybe_unused]] Engine::Task<> Shown = FightUseConsumableHint(Token);
}

// True while the fight is running and there is a button to throw with. The coroutine asks again
// after its waits, since both can change in the meantime.
bool Hints::AreFightConsumConditionsMet() const
{
    FightGameStateController* Fight = TheGameMode::Exist() ? TheGameMode::I().FightStateCtr() : nullptr;
    const FightController* Referee = Fight ? Fight->FCTR() : nullptr;
    if (!Referee || !Referee->StateData() || !Referee->StateData()->isRunning)
        return false;
    return ThrowButton() != nullptr;
}

UIFightConsumableButton* Hints::ThrowButton() const
{
    const UIFightConsumables* Bar = FightConsumsPanel.Get();
    if (!Bar || !Bar->Buttons)
        return nullptr;
    // The explosion is preferred; if it is missing or inactive, the first active button in bar
    // order stands in for it.
    UIFightConsumableButton* Explosion = Bar->GetByUID(Constants::Consumables::EXPLOSION);
    if (Explosion && Explosion->bActive)
        return Explosion;
    for (const Engine::Ref<UIFightConsumableButton>& Button : *Bar->Buttons)
        if (Button && Button->bActive)
            return Button.Get();
    return nullptr;
}

namespace
{
const std::vector<Engine::Ref<FightUnit>>* EnemiesOfTheFight()
{
    const FightGameStateController* Fight = TheGameMode::Exist() ? TheGameMode::I().FightStateCtr() : nullptr;
    const FightController* Referee = Fight ? Fight->FCTR() : nullptr;
    return Referee ? Referee->GetAllUnitsByTeam(KelvarnStatics::EnemyTeamID()) : nullptr;
}

bool AnyEnemyLeft()
{
    const std::vector<Engine::Ref<FightUnit>>* Enemies = EnemiesOfTheFight();
    // Units that are gone leave empty references in the list, so its size alone does not tell
    // whether an enemy remains.
    return Enemies && std::any_of(Enemies->begin(), Enemies->end(),
                                  [](const Engine::Ref<FightUnit>& InUnit) { return bool(InUnit); });
}
} // namespace

// Gives the position of the first enemy the player could really throw at: in front of the camera,
// inside the throw field and not covered by a UI element.
std::optional<glm::vec3> Hints::FirstEnemyInReach() const
{
    const std::vector<Engine::Ref<FightUnit>>* Enemies = EnemiesOfTheFight();
    const Engine::Camera* Cam = MyCam.Get();
    const Engine::RectTransform* Field = ThrowField.Get();
    const Engine::UiSystem* Screens = GetWorld().Service<Engine::UiSystem>();
    if (!Enemies || !Cam || !Field || !Screens)
        return std::nullopt;
    for (const Engine::Ref<FightUnit>& Unit : *Enemies)
    {
        if (!Unit)
            continue;
        const glm::vec3 At = Unit->Owner().Position();
        const glm::vec3 Seen = Cam->WorldToViewport(At);
        // The viewport share times its size gives pixels: 0.5 on a width of 1080 is 540.
        const glm::vec2 Pixel = glm::vec2(Seen) * Cam->ViewportSize();
        const std::optional<glm::vec2> InField = Screens->ScreenToLocal(*Field, Pixel);
        if (Seen.z > 0.0f && InField && Field->Rect().Contains(*InField) && !Screens->Raycast(Pixel))
            return At;
    }
    return std::nullopt;
}

// The token is taken by value because the coroutine outlives the call that starts it, along with
// that caller's local variables.
Engine::Task<> Hints::FightUseConsumableHint(Engine::CancelToken InToken)
{
    co_await Engine::DelayUnscaled(ConsumHintDelaySeconds, InToken);
    // The fight may have ended within the wait, or the player may have nothing left to throw: a paused fight
    // with nothing to use would never go on.
    if (!AreFightConsumConditionsMet())
        co_return;
    UIFightConsumables* Bar = FightConsumsPanel.Get();
    Engine::RectTransform* Finger = HintFinger.Get();
    if (!Bar || !Finger || !MyCam)
        co_return;
    for (;;)
    {
        // Enemies under the fight's bars or off the screen come into reach as the armies close in.
        while (!FirstEnemyInReach())
        {
            co_await Engine::NextFrame(InToken);
            // The fight is not paused yet, so the coroutine can simply end when the fight is over,
            // nothing is left to throw or no enemy remains.
            if (!AreFightConsumConditionsMet() || !AnyEnemyLeft())
                co_return;
        }
        // The hint becomes active before the pause starts, so a fight end or a throw during the
        // camera wait finds CONSUM_USE and lifts the pause.
        SetCurrentActiveHint(EHint::CONSUM_USE);
        KelvarnStatics::ToggleFightPause(true);
        // The camera goes on following the armies for a moment after they stop: the finger points where the
        // enemy will be seen.
        for (int Frame = 0; Frame < CameraRestFrames; ++Frame)
        {
            const glm::vec3 Was = MyCam->Owner().Position();
            co_await Engine::NextFrame(InToken);
            // The camera may vanish during the frame. The loop then ends, FirstEnemyInReach finds
            // nothing, and the code below resumes the fight.
            if (!MyCam || glm::distance(MyCam->Owner().Position(), Was) < CameraRestDistance)
                break;
        }
        // Looked up again, because the camera's last movement may have carried the enemy out of
        // the field or brought another into it.
        const std::optional<glm::vec3> Enemy = FirstEnemyInReach();
        const UIFightConsumableButton* From = ThrowButton();
        if (Enemy && From)
        {
            // The zero position is only a stopover: this call parents and shows the finger, and
            // the next line places it on the button in world space.
            ShowFingerOnLayer(glm::vec2(0.0f));
            Finger->Owner().SetPosition(From->Owner().Position());
            CurrentSequence =
                PressMoveRelease(*Finger, FromWorldToAnchoredPos(*Enemy), ThrowPressSeconds, ThrowMoveSeconds);
            // The fight stays paused after this return; OnEventOnConsumableUse or EndFightHint
            // lets it go on.
            co_return;
        }
        SetCurrentActiveHint(EHint::NONE);
        KelvarnStatics::ToggleFightPause(false);
        // With a button but no enemy in reach, the loop starts over and waits with the fight
        // running. Without a button there is nothing to teach.
        if (!From)
            co_return;
    }
}

} // namespace Kelvarn
