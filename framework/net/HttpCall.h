#pragma once
// HTTP from a task: co_await Net::Send(Request) gives the response once the device's client has it.
// - The transfer starts when it is awaited and runs beside the frame; the task resumes in the task phase.
// - When the awaiting task ends first (its component destroyed or disabled, its token cancelled), the transfer
//   is stopped and removed at once.
// - Without an HTTP client in the world a request ends as a connection error.
// InstallHttpClient makes a client the world's and polls it in every round of the task phase.

#include "engine/async/Scheduler.h"
#include "engine/device/Http.h"

#include <memory>
#include <optional>

namespace Engine
{
class World;
}

namespace Tamblo::Net
{

void InstallHttpClient(Engine::World& InWorld, std::shared_ptr<Engine::Device::HttpClient> InClient);

class [[nodiscard]] HttpCall
{
public:
    HttpCall(Engine::Device::HttpRequest InRequest, Engine::CancelToken InToken);
    ~HttpCall();
    HttpCall(const HttpCall&) = delete;
    HttpCall& operator=(const HttpCall&) = delete;

    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> InHandle)
    {
        Start(InHandle, InHandle.promise());
    }
    Engine::Device::HttpResponse await_resume() { return std::move(Response); }

private:
    void Start(std::coroutine_handle<> InHandle, Engine::Detail::PromiseBase& InPromise);

    Engine::Waiter State;
    Engine::Device::HttpRequest Request;
    Engine::Device::HttpResponse Response;
    Engine::Device::HttpClient* Client = nullptr;
    std::optional<Engine::Device::HttpClient::RequestId> Active;
};

/// The awaited object must be the outermost one of the co_await expression: name the request first.
inline HttpCall Send(Engine::Device::HttpRequest InRequest, Engine::CancelToken InToken = {})
{
    return HttpCall(std::move(InRequest), std::move(InToken));
}

/// Whether a HEAD request to InUrl got an answer within InTimeoutSeconds: neither a connection error nor an
/// error status.
Engine::Task<bool> ProbeConnection(std::string InUrl, int InTimeoutSeconds, Engine::CancelToken InToken = {});

} // namespace Tamblo::Net
