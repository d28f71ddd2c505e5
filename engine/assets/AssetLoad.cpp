/*
 * Carries one awaited load from the co_await to its result. Start records the waiting task and
 * puts the request in the current catalogue's queue; the catalogue later calls Complete, which
 * stores the result, and signals the waiter, after which await_resume hands the result over. If
 * the task ends earlier, the destructors take the request out of the queue and destroy an instance
 * that nobody received.
 */
#include "engine/assets/AssetLoad.h"

#include "engine/assets/Catalogue.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace Engine
{
namespace Detail
{

LoadRequest::LoadRequest(std::string InAddress, CancelToken InToken) : RequestAddress(std::move(InAddress))
{
    State.Kind = Waiter::EKind::Signal;
    State.Token = std::move(InToken);
}

// Moved only before it is awaited, so there is no queue entry to carry over.
LoadRequest::LoadRequest(LoadRequest&& InOther) noexcept : RequestAddress(std::move(InOther.RequestAddress))
{
    State.Kind = Waiter::EKind::Signal;
    State.Token = std::move(InOther.State.Token);
    State.bReport = InOther.State.bReport;
}

LoadRequest::~LoadRequest()
{
    // QueuedIn is set only while the catalogue's queue points at this request, so the queue is
    // never left with a pointer to a destroyed one.
    if (QueuedIn)
        QueuedIn->Dequeue(*this);
}

bool LoadRequest::IsAbandoned() const
{
    return State.Token.IsCancelled() || (State.Promise && !State.Promise->ChainHolds());
}

void LoadRequest::Start(std::coroutine_handle<> InHandle, PromiseBase& InPromise)
{
    // The waiter must know its task before the request is queued or signalled.
    State.Suspend(InHandle, InPromise);
    if (Catalogue* Assets = Catalogue::Current())
    {
        Assets->Enqueue(*this);
        return;
    }
    Log::Error(fmt::format("No asset catalogue to load \"{}\" from", RequestAddress));
    // Without a catalogue nothing would ever complete the request, so it is signalled here with no
    // result and the task gets none.
    State.Signal();
}

} // namespace Detail

// An empty Ref and one whose object is gone both give null from Get, so bUnderParent records here
// whether a parent was asked for at all. Complete needs that to tell "at the top" from "parent
// lost".
InstanceLoad::InstanceLoad(std::string InAddress, Ref<Object> InParent, CancelToken InToken)
    : LoadRequest(std::move(InAddress), std::move(InToken)), Parent(InParent),
      bUnderParent(InParent.RawGeneration() != 0)
{
}

InstanceLoad::InstanceLoad(InstanceLoad&& InOther) noexcept
    : LoadRequest(std::move(InOther)), Parent(InOther.Parent), bUnderParent(InOther.bUnderParent),
      Placement(InOther.Placement)
{
}

InstanceLoad::~InstanceLoad()
{
    // Once await_resume has run, the instance belongs to the caller or has been dropped there.
    if (bDelivered)
        return;
    if (Object* Dropped = Made.Get())
        Catalogue::Drop(*Dropped);
}

void InstanceLoad::Complete(Catalogue& InCatalogue)
{
    Object* Under = Parent.Get();
    if (bUnderParent && !Under)
        return; // the parent went while the load waited: there is nothing to put it in
    std::shared_ptr<const Template> Loaded = InCatalogue.LoadTemplate(RequestAddress);
    if (!Loaded)
        return;
    bActivate = Loaded->IsActive();
    // Made inactive whatever the template says, so it can be placed before it is enabled, and
    // dropped without having been enabled if the wait is cancelled. bActivate keeps the template's
    // choice for await_resume.
    Made = InCatalogue.InstantiateNow(*Loaded, Under, false);
    Object* Instance = Made.Get();
    if (Instance && Placement)
    {
        Instance->SetPosition(Placement->Position);
        Instance->SetRotation(Placement->Rotation);
    }
}

Ref<Object> InstanceLoad::await_resume()
{
    // Set before anything else, so the destructor leaves the instance alone on every path below.
    bDelivered = true;
    Object* Instance = Made.Get();
    if (!Instance)
        return {};
    if (WasCancelled())
    {
        Catalogue::Drop(*Instance);
        return {};
    }
    if (bActivate)
        Instance->SetActive(true);
    return Made;
}

FileLoad::FileLoad(std::string InAddress, CancelToken InToken) : LoadRequest(std::move(InAddress), std::move(InToken))
{
}

void FileLoad::Complete(Catalogue& InCatalogue)
{
    Loaded = InCatalogue.ReadFile(RequestAddress);
}

std::shared_ptr<const AssetFile> FileLoad::await_resume()
{
    if (WasCancelled())
        return {};
    return std::move(Loaded);
}

} // namespace Engine
