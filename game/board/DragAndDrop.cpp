#include "game/board/DragAndDrop.h"

#include "engine/core/JsonFields.h"

namespace Kelvarn
{

void DragAndDrop::Describe(Engine::Fields<DragAndDrop>& InFields)
{
    InFields.Add("Offset", &DragAndDrop::Offset);
}

void DragAndDrop::FollowPointer(const Engine::PointerEvent& InEvent)
{
    // The world hit passes through the screen's controls, so a squad dragged under a button still follows.
    const std::optional<Engine::PointerHit>& Hit = InEvent.WorldHit ? InEvent.WorldHit : InEvent.Hit;
    if (!Hit)
        return;
    Owner().SetPosition({Hit->WorldPoint.x + Offset.x, Hit->WorldPoint.y + Offset.y, 0.0f});
}

void DragAndDrop::OnBeginDrag(const Engine::PointerEvent& InEvent)
{
    FollowPointer(InEvent);
    EventOnDragNDrop.Raise(Owner(), EDragEvent::START);
}

void DragAndDrop::OnDrag(const Engine::PointerEvent& InEvent)
{
    FollowPointer(InEvent);
}

void DragAndDrop::OnEndDrag(const Engine::PointerEvent& InEvent)
{
    FollowPointer(InEvent);
    EventOnDragNDrop.Raise(Owner(), EDragEvent::END);
}

} // namespace Kelvarn
