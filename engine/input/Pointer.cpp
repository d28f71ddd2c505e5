/*
 * Turns queued samples into handler calls in the input phase. For each sample, Handle first
 * refreshes State, then lets press, move, release and hover work from it. Press settles the
 * targets that Move and Release go on using until Release empties them, so a drag stays with its
 * object wherever the pointer goes. Objects are kept between samples as Refs and looked up again
 * before a delivery, since a handler may change the scene.
 */
#include "engine/input/Pointer.h"

#include "engine/camera/Camera.h"
#include "engine/input/PickShape.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Engine
{
namespace
{
// A disabled handler does not count, so the search in HandlerOwner goes on past it to the parents.
template <class Handler>
bool Handles(const Object& InObject)
{
    for (const auto& C : InObject.Components())
        if (dynamic_cast<const Handler*>(C.get()) && C->IsActiveAndEnabled())
            return true;
    return false;
}

/// The first object from InStart up through its parents that has a live Handler.
template <class Handler>
Object* HandlerOwner(Object* InStart)
{
    for (Object* O = InStart; O; O = O->Parent())
        if (Handles<Handler>(*O))
            return O;
    return nullptr;
}

/// Calls every live Handler on the object; the list is taken first, as a handler may add components.
template <class Handler, class Method>
void Deliver(const Ref<Object>& InTarget, Method InMethod, const PointerEvent& InEvent)
{
    Object* O = InTarget.Get();
    if (!O)
        return;
    std::vector<Ref<Component>> Takers;
    for (const auto& C : O->Components())
        if (dynamic_cast<Handler*>(C.get()) && C->IsActiveAndEnabled())
            Takers.emplace_back(C.get());
    // Each taker is looked up and tested again, because one called before it may have disabled or
    // removed it.
    for (const Ref<Component>& T : Takers)
        if (Component* C = T.Get(); C && C->IsActiveAndEnabled())
            (dynamic_cast<Handler*>(C)->*InMethod)(InEvent);
}

std::vector<Ref<Object>> ChainOf(Object* InTop)
{
    std::vector<Ref<Object>> Chain;
    for (Object* O = InTop; O; O = O->Parent())
        Chain.emplace_back(O);
    return Chain;
}

bool Holds(const std::vector<Ref<Object>>& InChain, const Ref<Object>& InObject)
{
    return std::find(InChain.begin(), InChain.end(), InObject) != InChain.end();
}
} // namespace

Pointer& Pointer::Install(World& InWorld)
{
    auto Made = std::make_shared<Pointer>(InWorld);
    InWorld.SetService<Pointer>(Made);
    InWorld.AddSystem(Made, {EPhase::Input});
    return *Made;
}

void Pointer::Run(EPhase InPhase, float /*InDelta*/)
{
    if (InPhase != EPhase::Input)
        return;
    // Handlers may queue more (a tool driving the game); those wait for the next frame.
    const std::vector<Device::PointerSample> Samples = std::move(Pending);
    Pending.clear();
    // Each sample is finished before the next, so a Down and an Up queued in the same frame still
    // make a press and a click.
    for (const Device::PointerSample& S : Samples)
        Handle(S);
}

void Pointer::EnrolShape(Component& InShape)
{
    const Ref<Component> Added(&InShape);
    // Enrolling twice keeps one entry, so a single Leave is enough.
    if (std::find(Shapes.begin(), Shapes.end(), Added) == Shapes.end())
        Shapes.push_back(Added);
}

void Pointer::Leave(const Component& InShape)
{
    std::erase(Shapes, Ref<Component>(&InShape));
}

std::optional<PointerHit> Pointer::RaycastWorld(glm::vec2 InPixel) const
{
    const Camera* Cam = Camera::Main(OwnerWorld);
    if (!Cam)
        return std::nullopt;
    const std::optional<glm::vec3> Ground = Cam->ScreenToGround(InPixel);
    if (!Ground)
        return std::nullopt;
    // When no shape holds the point, the hit is returned with an empty Target: that is bare
    // ground, while nullopt means no camera or no ground under the pixel.
    PointerHit Hit;
    Hit.WorldPoint = *Ground;
    std::optional<float> Smallest;
    for (const Ref<Component>& R : Shapes)
    {
        const Component* C = R.Get();
        const auto* Shape = dynamic_cast<const Pickable*>(C);
        // Objects on the screen layer are left to ControlHit.
        if (!Shape || !C->IsActiveAndEnabled() || C->Owner().Layer == Canvas::ScreenLayer)
            continue;
        const std::optional<float> Area = Shape->PickArea(glm::vec2(*Ground));
        // A circle of radius 0.5 (area about 0.79) wins over a 1 by 1 box (area 1) whichever
        // enrolled first; between equal areas the earlier one stays.
        if (Area && (!Smallest || *Area < *Smallest))
        {
            Smallest = Area;
            Hit.Target = Ref<Object>(&C->Owner());
            Hit.Layer = C->Owner().Layer;
        }
    }
    return Hit;
}

std::optional<PointerHit> Pointer::Raycast(glm::vec2 InPixel) const
{
    if (std::optional<PointerHit> Control = ControlHit(InPixel))
        return Control;
    return RaycastWorld(InPixel);
}

std::optional<PointerHit> Pointer::ControlHit(glm::vec2 InPixel) const
{
    const UiSystem* Ui = OwnerWorld.Service<UiSystem>();
    Object* Control = Ui ? Ui->Raycast(InPixel) : nullptr;
    if (!Control)
        return std::nullopt;
    PointerHit Hit;
    Hit.Target = Ref<Object>(Control);
    Hit.Layer = Control->Layer;
    Hit.bControl = true;
    // The control is hit even without a camera or ground behind it; WorldPoint is then zero.
    if (const Camera* Cam = Camera::Main(OwnerWorld))
        Hit.WorldPoint = Cam->ScreenToGround(InPixel).value_or(glm::vec3(0.0f));
    return Hit;
}

float Pointer::ThresholdPixels() const
{
    const UiSystem* Ui = OwnerWorld.Service<UiSystem>();
    // 10 points at 2 pixels a point make 20 pixels. The floor of 0.1 keeps a zero scale from
    // turning the slightest move into a drag; without a UI system, points count as pixels.
    return DragThreshold * (Ui ? std::max(Ui->Display().PixelsPerPoint, 0.1f) : 1.0f);
}

void Pointer::Handle(const Device::PointerSample& InSample)
{
    using EKind = Device::PointerSample::EKind;
    // Delta needs the old position, so it is taken before Position is overwritten.
    State.Delta = InSample.Position - State.Position;
    State.Position = InSample.Position;
    State.WorldHit = RaycastWorld(InSample.Position);
    State.Hit = ControlHit(InSample.Position);
    if (!State.Hit)
        State.Hit = State.WorldHit;
    Object* Top = State.Hit ? State.Hit->Target.Get() : nullptr;
    switch (InSample.Kind)
    {
    case EKind::Down:
        // The held press is ended as cancelled before Press overwrites its targets, so a running
        // drag gets its end and no click follows.
        if (State.bPressed)
            Release(true);
        Hover(Top);
        Press();
        break;
    case EKind::Move:
        Hover(Top);
        Move();
        break;
    case EKind::Up:
        if (State.bPressed)
            Release(false);
        Hover(Top);
        break;
    case EKind::Cancel:
        if (State.bPressed)
            Release(true);
        // No object is under a lost pointer, so everything still hovered gets its exit.
        Hover(nullptr);
        break;
    }
}

void Pointer::Press()
{
    State.bPressed = true;
    State.bDragging = false;
    State.PressPosition = State.Position;
    State.PressHit = State.Hit;
    bClickable = true;
    Object* Top = State.Hit ? State.Hit->Target.Get() : nullptr;
    // The three targets are sought separately and may differ: a press on an icon can click the
    // button around it and drag the panel around that.
    PressTarget = Ref<Object>(HandlerOwner<IPointerDownHandler>(Top));
    ClickTarget = Ref<Object>(HandlerOwner<IPointerClickHandler>(Top));
    DragTarget = Ref<Object>(HandlerOwner<IDragHandler>(Top));
    Deliver<IPointerDownHandler>(PressTarget, &IPointerDownHandler::OnPointerDown, State);
}

void Pointer::Move()
{
    if (!State.bPressed)
        return;
    // The distance is measured from the press, not from the last sample, so slow moves add up: at
    // a threshold of 10 pixels, five moves of 2 the same way begin a drag. Without a drag target
    // nothing begins, and the click survives however far the pointer strays.
    if (!State.bDragging && DragTarget && glm::distance(State.Position, State.PressPosition) >= ThresholdPixels())
    {
        State.bDragging = true;
        bClickable = false;
        Deliver<IBeginDragHandler>(DragTarget, &IBeginDragHandler::OnBeginDrag, State);
    }
    // The move that begins the drag also delivers its first OnDrag.
    if (State.bDragging)
        Deliver<IDragHandler>(DragTarget, &IDragHandler::OnDrag, State);
}

void Pointer::Release(bool bInCancelled)
{
    // Handlers for up, click and drag end see bPressed already false, but bDragging still true if
    // a drag was on.
    State.bPressed = false;
    Deliver<IPointerUpHandler>(PressTarget, &IPointerUpHandler::OnPointerUp, State);
    Object* Top = State.Hit ? State.Hit->Target.Get() : nullptr;
    // Owners are compared rather than the objects hit, so pressing one child of a button and
    // releasing on another still clicks the button.
    if (!bInCancelled && bClickable && ClickTarget && HandlerOwner<IPointerClickHandler>(Top) == ClickTarget.Get())
        Deliver<IPointerClickHandler>(ClickTarget, &IPointerClickHandler::OnPointerClick, State);
    if (State.bDragging)
        Deliver<IEndDragHandler>(DragTarget, &IEndDragHandler::OnEndDrag, State);
    State.bDragging = false;
    bClickable = false;
    PressTarget = ClickTarget = DragTarget = Ref<Object>();
}

void Pointer::Hover(Object* InTop)
{
    if (!Hovered.empty() && Hovered.front() == InTop)
        return;
    if (Hovered.empty() && !InTop)
        return;
    // For a null top the chain is empty and all old objects exit. Parents shared by both chains
    // get neither event, so moving between two children does not leave their parent. Hovered is
    // replaced last, as both loops compare against the old chain.
    std::vector<Ref<Object>> Now = ChainOf(InTop);
    for (const Ref<Object>& Old : Hovered)
        if (!Holds(Now, Old))
            Deliver<IPointerExitHandler>(Old, &IPointerExitHandler::OnPointerExit, State);
    for (const Ref<Object>& New : Now)
        if (!Holds(Hovered, New))
            Deliver<IPointerEnterHandler>(New, &IPointerEnterHandler::OnPointerEnter, State);
    Hovered = std::move(Now);
}

} // namespace Engine
