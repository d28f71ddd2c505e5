/*
 * Raw mouse and finger events are checked against who holds the pointer and then wait in Pending
 * until TakeSamples empties it. Finger says which finger holds the pointer and bPressed whether a
 * press is open. The two can differ: after a Cancel the press is over while the finger still rests
 * on the glass.
 */
#include "platform/desktop/WindowInput.h"

#include <utility>

namespace Platform
{
using Engine::Device::PointerSample;

bool WindowInput::Owns(ESource InSource, std::int64_t InFinger) const
{
    return InSource == ESource::Mouse ? !Finger : Finger == InFinger;
}

void WindowInput::PointerDown(ESource InSource, std::int64_t InFinger, glm::vec2 InAt)
{
    // Besides a second press, this drops a mouse press while a finger still holds the pointer
    // after its own press was cancelled.
    if (bPressed || (InSource == ESource::Mouse && Finger))
        return;
    if (InSource == ESource::Finger)
        Finger = InFinger;
    bPressed = true;
    Pending.push_back({PointerSample::EKind::Down, InAt});
}

void WindowInput::PointerMove(ESource InSource, std::int64_t InFinger, glm::vec2 InAt, glm::vec2 InFrame)
{
    if (!Owns(InSource, InFinger))
        return;
    const bool bOutside = InAt.x < 0.0f || InAt.y < 0.0f || InAt.x > InFrame.x || InAt.y > InFrame.y;
    if (bOutside)
    {
        Cancel();
        return;
    }
    // A finger only points while it touches; the mouse points all the time.
    if (InSource == ESource::Finger && !bPressed)
        return;
    Pending.push_back({PointerSample::EKind::Move, InAt});
}

void WindowInput::PointerUp(ESource InSource, std::int64_t InFinger, glm::vec2 InAt)
{
    if (!Owns(InSource, InFinger))
        return;
    if (InSource == ESource::Finger)
        Finger.reset();
    // The exchange reads and clears the flag in one step, so a release after a Cancel frees the
    // finger above but adds no Up.
    if (std::exchange(bPressed, false))
        Pending.push_back({PointerSample::EKind::Up, InAt});
}

void WindowInput::MouseLeft()
{
    if (!Finger)
        Cancel();
}

void WindowInput::FocusLost()
{
    Cancel();
}

void WindowInput::SetMinimised(bool bInMinimised)
{
    if (bMinimised == bInMinimised)
        return;
    bMinimised = bInMinimised;
    if (bMinimised)
    {
        Cancel();
        EventOnPause.Raise();
        return;
    }
    EventOnResume.Raise();
}

void WindowInput::Cancel()
{
    if (std::exchange(bPressed, false))
        Pending.push_back({PointerSample::EKind::Cancel, glm::vec2(0.0f)});
}

std::vector<PointerSample> WindowInput::TakeSamples()
{
    return std::exchange(Pending, {});
}

} // namespace Platform
