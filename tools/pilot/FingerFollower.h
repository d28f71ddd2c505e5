#pragma once
// The tutorial's finger as a player reads it, and a player who does what it shows.
// - The finger shows a tap where it stays, or a drag from where it rests longest to the farthest point it goes;
//   it is read over one round of its animation, by where its tip stands on the screen.
// - Routes: Follow does every gesture; Leave does them too, but at the first throw it leaves the fight from the
//   settings instead; Restart follows one gesture per run and then stops at the next finger, so that each run
//   starts at a hint.

#include "tools/pilot/Pilot.h"

#include <glm/vec2.hpp>

#include <optional>

namespace KelvarnPilot
{

enum class EFingerRoute
{
    Follow,
    Leave,
    Restart
};

/// A tap at From, or a drag from From to To.
struct FingerGesture
{
    glm::vec2 From{0.0f};
    std::optional<glm::vec2> To;
};

/// Where the finger's tip shows, while a finger shows.
std::optional<glm::vec2> FingerTip(const Engine::World& InWorld);

class FingerFollower
{
public:
    FingerFollower(Pilot& InRun, EFingerRoute InRoute) : Run(InRun), Route(InRoute) {}

    /// When a finger shows: reads it and does what it shows (or what the route does instead); bOutActed then.
    /// False once the run failed, or when the route stops here (bStopped).
    bool Follow(bool& bOutActed);
    /// The gesture of one round of the finger; none when the finger goes meanwhile.
    std::optional<FingerGesture> Read();

    bool bStopped = false;
    int Followed = 0;

private:
    bool LeaveTheFight();
    bool TapNamed(const char* InName);

    Pilot& Run;
    EFingerRoute Route;
    bool bLeft = false;
};

} // namespace KelvarnPilot
