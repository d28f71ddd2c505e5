#pragma once
// Loads by address, awaited from a task (Catalogue::Instantiate, Catalogue::Load). The engine's promises:
// - A load never completes inside the call that asks for it, nor before that frame's starts have run: the
//   catalogue does its loads in the task phase.
// - Loads asked for during the task phase complete in that same phase, up to Catalogue::LoadsPerFrame a frame
//   and until the frame has read Catalogue::BytesPerFrame of files; the rest wait for the next frames, in the
//   order they were asked for.
// - A cancelled token ends the awaiting task, and the end of that task drops what was loaded: an instance that
//   nobody received is destroyed. With Reporting() a cancelled load returns none instead.
// The awaited object must be the outermost one of the co_await expression (see Task.h).

#include "engine/async/Scheduler.h"
#include "engine/core/Ref.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <optional>
#include <string>

namespace Engine
{
class Catalogue;
class Object;

/// A file's bytes, loaded by address: an image, a sound, a table.
struct AssetFile
{
    std::string Address;
    std::string Bytes;
};

namespace Detail
{

/// One load in the catalogue's queue. It lives in the awaiting task's frame and leaves the queue when destroyed.
class LoadRequest
{
public:
    LoadRequest(std::string InAddress, CancelToken InToken);
    LoadRequest(LoadRequest&& InOther) noexcept;
    LoadRequest(const LoadRequest&) = delete;
    LoadRequest& operator=(const LoadRequest&) = delete;
    virtual ~LoadRequest();

    const std::string& Address() const { return RequestAddress; }
    /// Nobody will take the result: the wait is cancelled or its task is ending.
    bool IsAbandoned() const;

    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> InHandle)
    {
        Start(InHandle, InHandle.promise());
    }

protected:
    /// Does the load, in the catalogue's turn of the task phase.
    virtual void Complete(Catalogue& InCatalogue) = 0;
    bool WasCancelled() const { return State.bCancelled; }

    Waiter State;
    std::string RequestAddress;

private:
    friend class Engine::Catalogue;

    void Start(std::coroutine_handle<> InHandle, PromiseBase& InPromise);

    Catalogue* QueuedIn = nullptr;
};

} // namespace Detail

/// co_await gives the new instance, active as its template says; none when the load failed, was cancelled or
/// its parent is gone.
class [[nodiscard]] InstanceLoad : public Detail::LoadRequest
{
public:
    InstanceLoad(std::string InAddress, Ref<Object> InParent, CancelToken InToken);
    InstanceLoad(InstanceLoad&& InOther) noexcept;
    ~InstanceLoad() override;

    InstanceLoad Reporting() &&
    {
        State.bReport = true;
        return std::move(*this);
    }

    /// Stands the instance at this world position and rotation before it is first enabled, so that what starts
    /// on enabling (a burst of particles, a trail) starts there rather than where the template stands.
    InstanceLoad At(glm::vec3 InPosition, glm::quat InRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) &&
    {
        Placement = Pose{InPosition, InRotation};
        return std::move(*this);
    }

    Ref<Object> await_resume();

private:
    void Complete(Catalogue& InCatalogue) override;

    struct Pose
    {
        glm::vec3 Position;
        glm::quat Rotation;
    };

    Ref<Object> Parent;
    bool bUnderParent = false;
    std::optional<Pose> Placement;
    Ref<Object> Made;
    bool bActivate = true;
    bool bDelivered = false;
};

/// co_await gives the file's bytes; none when the load failed or was cancelled.
class [[nodiscard]] FileLoad : public Detail::LoadRequest
{
public:
    FileLoad(std::string InAddress, CancelToken InToken);
    FileLoad(FileLoad&& InOther) noexcept = default;

    FileLoad Reporting() &&
    {
        State.bReport = true;
        return std::move(*this);
    }

    std::shared_ptr<const AssetFile> await_resume();

private:
    void Complete(Catalogue& InCatalogue) override;

    std::shared_ptr<const AssetFile> Loaded;
};

} // namespace Engine
