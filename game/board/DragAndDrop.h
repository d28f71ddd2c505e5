#pragma once
// Makes its object draggable over the ground: while the pointer drags it, the object stands where the
// pointer's ray meets the ground, moved by Offset (x and y only), at z 0. The start is raised after the first
// move and the end after the last; the pointer guarantees every begun drag its end.

#include "engine/core/Event.h"
#include "engine/input/PointerEvent.h"
#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

namespace Engine
{
template <class T>
class Fields;
}

namespace Kelvarn
{

class DragAndDrop : public Engine::Component,
                    public Engine::IBeginDragHandler,
                    public Engine::IDragHandler,
                    public Engine::IEndDragHandler
{
public:
    enum class EDragEvent
    {
        START = 0,
        END = 1
    };
    /// The dragged object and what happened to it.
    using OnDragNDropEvent = Engine::Event<Engine::Object&, EDragEvent>;

    OnDragNDropEvent EventOnDragNDrop;
    glm::vec3 Offset{0.0f};

    static void Describe(Engine::Fields<DragAndDrop>& InFields);

    void OnBeginDrag(const Engine::PointerEvent& InEvent) override;
    void OnDrag(const Engine::PointerEvent& InEvent) override;
    void OnEndDrag(const Engine::PointerEvent& InEvent) override;

private:
    void FollowPointer(const Engine::PointerEvent& InEvent);
};

} // namespace Kelvarn
