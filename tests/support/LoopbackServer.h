#pragma once
// A real HTTP server on 127.0.0.1 at a free port, answering from its own thread, and a way to run a world
// until an HTTP exchange is over: frames on the headless clock, waiting on the network between them.

#include "engine/scene/World.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Testing
{

class LoopbackServer
{
public:
    struct Seen
    {
        std::string Method;
        std::string Path;
        httplib::Headers Headers;
        std::string Body;

        std::string Header(const std::string& InName) const
        {
            auto It = Headers.find(InName);
            return It == Headers.end() ? std::string() : It->second;
        }
        bool Has(const std::string& InName) const { return Headers.find(InName) != Headers.end(); }
    };

    LoopbackServer()
    {
        const auto Record = [this](const httplib::Request& InRequest, httplib::Response& OutResponse)
        {
            {
                std::lock_guard Lock(Guard);
                Requests.push_back({InRequest.method, InRequest.path, InRequest.headers, InRequest.body});
            }
            Answer(InRequest, OutResponse);
        };
        Server.Get(".*", Record);
        Server.Post(".*", Record);
        Server.set_pre_routing_handler(
            [Record](const httplib::Request& InRequest, httplib::Response& OutResponse)
            {
                if (InRequest.method != "HEAD")
                    return httplib::Server::HandlerResponse::Unhandled;
                Record(InRequest, OutResponse);
                return httplib::Server::HandlerResponse::Handled;
            });
        Port = Server.bind_to_any_port("127.0.0.1");
        Runner = std::thread([this] { Server.listen_after_bind(); });
        // Stopping a server that has not started listening yet would leave it listening for good.
        while (!Server.is_running())
            std::this_thread::yield();
    }
    ~LoopbackServer()
    {
        Server.stop();
        Runner.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    /// How the server answers; by default 200 with the body "pong". Set it before any request is sent.
    std::function<void(const httplib::Request&, httplib::Response&)> Answer =
        [](const httplib::Request&, httplib::Response& OutResponse) { OutResponse.set_content("pong", "text/plain"); };

    std::string Url(const std::string& InPath = "/") const
    {
        return "http://127.0.0.1:" + std::to_string(Port) + InPath;
    }

    std::vector<Seen> Received() const
    {
        std::lock_guard Lock(Guard);
        return Requests;
    }

private:
    httplib::Server Server;
    int Port = 0;
    std::thread Runner;
    mutable std::mutex Guard;
    std::vector<Seen> Requests;
};

/// Steps InWorld a frame at a time until InDone holds, waiting on the network between frames through InWait;
/// false when it still does not hold after InMaxFrames.
inline bool RunUntil(Engine::World& InWorld, const std::function<void(int)>& InWait,
                     const std::function<bool()>& InDone, int InMaxFrames = 1000)
{
    for (int Frame = 0; Frame < InMaxFrames; ++Frame)
    {
        InWorld.Step(1.0f / 60);
        if (InDone())
            return true;
        InWait(10);
    }
    return false;
}

/// A port on 127.0.0.1 that accepts connections but never answers: requests to it time out.
class SilentPort
{
public:
    SilentPort()
    {
        Fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in Address{};
        Address.sin_family = AF_INET;
        Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t Length = sizeof(Address);
        bind(Fd, reinterpret_cast<sockaddr*>(&Address), Length);
        listen(Fd, 8);
        getsockname(Fd, reinterpret_cast<sockaddr*>(&Address), &Length);
        PortNumber = ntohs(Address.sin_port);
    }
    ~SilentPort() { close(Fd); }
    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;

    int Port() const { return PortNumber; }
    std::string Url(const std::string& InPath = "/") const
    {
        return "http://127.0.0.1:" + std::to_string(PortNumber) + InPath;
    }

private:
    int Fd = -1;
    int PortNumber = 0;
};

/// An address on 127.0.0.1 where nothing listens: connections to it are refused.
inline std::string RefusingUrl(const std::string& InPath = "/")
{
    int Port = 0;
    {
        SilentPort Probe;
        Port = Probe.Port();
    }
    return "http://127.0.0.1:" + std::to_string(Port) + InPath;
}

} // namespace Testing
