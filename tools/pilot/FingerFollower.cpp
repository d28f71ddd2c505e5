/*
 * Samples the tip of the tutorial's finger frame by frame, turns the samples into a tap or a drag,
 * and performs it through the pilot. Follow asks FingerTip whether a finger shows, lets Read watch
 * it for ReadFrames frames, then makes the gesture or takes the route's other way out. Reading
 * itself advances the game, so the world has moved on by the time the gesture is made.
 */
#include "tools/pilot/FingerFollower.h"

#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/flow/hints/Hints.h"
#include "tools/pilot/GameView.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace KelvarnPilot
{
namespace
{
/// Longer than a round of any of the finger's animations.
constexpr int ReadFrames = 220;
/// Nearer than this, in pixels, two tips are one place.
constexpr float SamePlacePixels = 6.0f;
constexpr int BeatFrames = 30;

// Sorts a tip into a square of SamePlacePixels a side, so that small movements count as one place:
// (13, 20) and (17, 23) both give {2, 3}. A bare cast would round towards zero and put -5 and 5 in
// the same square; floor keeps them apart.
std::pair<int, int> Cell(glm::vec2 InTip)
{
    return {static_cast<int>(std::floor(InTip.x / SamePlacePixels)),
            static_cast<int>(std::floor(InTip.y / SamePlacePixels))};
}
} // namespace

std::optional<glm::vec2> FingerTip(const Engine::World& InWorld)
{
    const Kelvarn::Hints* Tutorial = InWorld.FindFirst<Kelvarn::Hints>();
    const Engine::RectTransform* Finger = Tutorial ? Tutorial->HintFinger.Get() : nullptr;
    const Engine::UiSystem* Ui = InWorld.Service<Engine::UiSystem>();
    if (!Finger || !Ui || !Finger->Owner().IsActiveInHierarchy() || !Ui->WasLaidOut(*Finger))
        return std::nullopt;
    // The tip is the finger's pivot, and a screen element's world position is its pivot's pixel.
    return glm::vec2(Finger->Owner().Position());
}

std::optional<FingerGesture> FingerFollower::Read()
{
    std::vector<glm::vec2> Tips;
    for (int Frame = 0; Frame < ReadFrames; ++Frame)
    {
        const std::optional<glm::vec2> Tip = FingerTip(Run.World());
        if (!Tip)
            return std::nullopt;
        Tips.push_back(*Tip);
        if (!Run.Run(1))
            return std::nullopt;
    }
    // The resting place is the square with the most samples. Only a higher count replaces the
    // leader, so on a tie the square that got there first stays, and From is the sample that
    // raised the count, not an average.
    std::map<std::pair<int, int>, int> Seen;
    std::pair<std::pair<int, int>, int> Most{{0, 0}, 0};
    FingerGesture Shown;
    for (glm::vec2 Tip : Tips)
        if (const int Count = ++Seen[Cell(Tip)]; Count > Most.second)
        {
            Most = {Cell(Tip), Count};
            Shown.From = Tip;
        }
    // Starting at 12 pixels instead of 0 makes a drag need a tip farther than that from From;
    // otherwise To stays empty and the gesture is a tap.
    float Farthest = SamePlacePixels * 2.0f;
    for (glm::vec2 Tip : Tips)
        if (const float Away = glm::distance(Tip, Shown.From); Away > Farthest)
        {
            Farthest = Away;
            Shown.To = Tip;
        }
    return Shown;
}

bool FingerFollower::Follow(bool& bOutActed)
{
    if (!FingerTip(Run.World()))
        return true;
    if (Route == EFingerRoute::Restart && Followed > 0)
    {
        bStopped = true;
        return false;
    }
    const std::optional<FingerGesture> Shown = Read();
    // No gesture has two causes: the finger went meanwhile, which returns true with bOutActed
    // untouched, or the run failed, which returns false.
    if (!Shown)
        return !Run.Failure();
    bOutActed = true;
    if (Route == EFingerRoute::Leave && Shown->To && !bLeft && CurrentState(Run.World()) == EGameState::Fight)
        return LeaveTheFight();
    ++Followed;
    const bool bDone = Shown->To ? Run.Drag(Shown->From, *Shown->To) : Run.Tap(Shown->From);
    return bDone && Run.Run(BeatFrames);
}

bool FingerFollower::TapNamed(const char* InName)
{
    std::string Error;
    const std::optional<glm::vec2> At = Run.Locate({Target::EKind::Named, {}, {}, InName}, Error);
    if (!At)
    {
        Run.Fail(Error);
        return false;
    }
    return Run.Tap(*At) && Run.Run(BeatFrames);
}

bool FingerFollower::LeaveTheFight()
{
    // Set before the presses, so that this follower leaves one fight at most; later drags in a
    // fight are done as shown.
    bLeft = true;
    if (!TapNamed("Settings") || !TapNamed("LeaveFight"))
        return false;
    // The hint goes with the fight it was shown in: no finger, and no blocker over the result panel.
    for (int Frame = 0; Frame < ReadFrames; ++Frame)
    {
        const Kelvarn::Hints* Tutorial = Run.World().FindFirst<Kelvarn::Hints>();
        const bool bBlocked =
            Tutorial && Tutorial->UseConsumRaycastBlocker && Tutorial->UseConsumRaycastBlocker->IsActiveSelf();
        if (!FingerTip(Run.World()) && !bBlocked)
            return true;
        if (!Run.Run(1))
            return false;
    }
    Run.Fail("the throw's finger or blocker stayed after the fight was left");
    return false;
}

} // namespace KelvarnPilot
