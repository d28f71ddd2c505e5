#pragma once
// Raw pointer input from the device: one pointer, the mouse or the first finger. The engine turns these into
// presses, clicks and drags on what the pointer hits.

#include <glm/vec2.hpp>

#include <cstdint>

namespace Engine::Device
{

struct PointerSample
{
    enum class EKind : std::uint8_t
    {
        Down,
        Move,
        Up,
        Cancel // focus lost or the pointer left the window: a drag still gets its end
    };
    EKind Kind = EKind::Move;
    glm::vec2 Position{0.0f}; // pixels, origin bottom-left, y up
};

} // namespace Engine::Device
