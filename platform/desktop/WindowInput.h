#pragma once
// What reaches the game's window, told apart from the window itself: one pointer out of the mouse and the
// fingers, pause and resume out of minimising, and the wish to quit.
// - The pointer is the left mouse button or the first finger down; others are ignored while it is held.
//   Positions are drawable pixels, origin bottom-left.
// - A press that loses the window (the mouse leaves it or is dragged out, focus goes, the window is
//   minimised) ends in a Cancel, and its later release is not reported.
// - EventOnPause and EventOnResume are raised once per change of minimised.

#include "engine/core/Event.h"
#include "engine/device/Input.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace Platform
{

class WindowInput
{
public:
    enum class ESource : std::uint8_t
    {
        Mouse,
        Finger
    };

    Engine::Event<> EventOnPause;
    Engine::Event<> EventOnResume;

    void PointerDown(ESource InSource, std::int64_t InFinger, glm::vec2 InAt);
    /// InFrame is the drawable size: a held pointer dragged past it is cancelled.
    void PointerMove(ESource InSource, std::int64_t InFinger, glm::vec2 InAt, glm::vec2 InFrame);
    void PointerUp(ESource InSource, std::int64_t InFinger, glm::vec2 InAt);
    void MouseLeft();
    void FocusLost();
    void SetMinimised(bool bInMinimised);
    void RequestQuit() { bQuitRequested = true; }

    bool IsMinimised() const { return bMinimised; }
    bool IsQuitRequested() const { return bQuitRequested; }
    bool IsPressed() const { return bPressed; }

    /// The samples since the last call, oldest first.
    std::vector<Engine::Device::PointerSample> TakeSamples();

private:
    bool Owns(ESource InSource, std::int64_t InFinger) const;
    void Cancel();

    std::vector<Engine::Device::PointerSample> Pending;
    std::optional<std::int64_t> Finger; // the finger that holds the pointer, until it lifts
    bool bPressed = false;
    bool bMinimised = false;
    bool bQuitRequested = false;
};

} // namespace Platform
