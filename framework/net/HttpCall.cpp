/*
 * Connects the device's callback-based HTTP client to coroutines. Awaiting an HttpCall suspends
 * the task and starts the transfer; the client's callback stores the response and signals the
 * waiter, and the resumed task takes the response from the call object. ProbeConnection builds on
 * this to reduce a response to yes or no.
 */
#include "framework/net/HttpCall.h"

#include "engine/scene/World.h"

namespace Tamblo::Net
{

void InstallHttpClient(Engine::World& InWorld, std::shared_ptr<Engine::Device::HttpClient> InClient)
{
    Engine::Device::HttpClient& Client = InWorld.SetService<Engine::Device::HttpClient>(std::move(InClient));
    // The scheduler goes before the world's services, so the client outlives every call of this pump.
    InWorld.Tasks().AddPump([&Client] { return Client.Poll(); });
}

HttpCall::HttpCall(Engine::Device::HttpRequest InRequest, Engine::CancelToken InToken) : Request(std::move(InRequest))
{
    State.Kind = Engine::Waiter::EKind::Signal;
    State.Token = std::move(InToken);
}

HttpCall::~HttpCall()
{
    // Active is set only while a transfer runs. Cancelling it matters because the callback holds a
    // pointer to this object, which is about to go.
    if (Active && Client)
        Client->Cancel(*Active);
}

void HttpCall::Start(std::coroutine_handle<> InHandle, Engine::Detail::PromiseBase& InPromise)
{
    // The waiter must know the suspended task before anything can signal it, including the early
    // exit below.
    State.Suspend(InHandle, InPromise);
    Engine::World* W = Engine::World::Current();
    Client = W ? W->Service<Engine::Device::HttpClient>() : nullptr;
    if (!Client)
    {
        // The failure is delivered as an ordinary response, so the awaiting code needs no separate
        // path for a world without a client.
        Response.Result = Engine::Device::EHttpResult::ConnectionError;
        Response.Error = "no network on this device";
        State.Signal();
        return;
    }
    Active = Client->Start(std::move(Request),
                           [this](Engine::Device::HttpResponse InResponse)
                           {
                               // Clears the id first, so the destructor does not cancel a transfer
                               // that has already ended.
                               Active.reset();
                               Response = std::move(InResponse);
                               State.Signal();
                           });
}

Engine::Task<bool> ProbeConnection(std::string InUrl, int InTimeoutSeconds, Engine::CancelToken InToken)
{
    Engine::Device::HttpRequest Probe;
    // HEAD asks for headers only, so the probe downloads no body.
    Probe.Method = Engine::Device::EHttpMethod::Head;
    Probe.Url = std::move(InUrl);
    Probe.TimeoutSeconds = InTimeoutSeconds;
    const Engine::Device::HttpResponse Answer = co_await Send(std::move(Probe), std::move(InToken));
    // A request the client refused to send (an address it cannot fetch) got no answer either: it has no status.
    const bool bAnswered = Answer.StatusCode != 0 && Answer.Result != Engine::Device::EHttpResult::ConnectionError &&
                           Answer.Result != Engine::Device::EHttpResult::ProtocolError;
    co_return bAnswered;
}

} // namespace Tamblo::Net
