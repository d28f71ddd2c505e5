#pragma once
// The device's HTTP client: requests that run beside the frame and report once, on the main thread.
// - Start never blocks and never calls back inside the call; Poll, which the task phase calls, moves every
//   transfer on without waiting and calls the callbacks of those that ended.
// - Only http and https addresses are fetched, certificates are verified, and each request keeps its time-out.
// - Cancel stops a transfer at once; its callback is never called.
// - A request whose address or headers hold a control character (a line break that would add a header) is
//   refused: it ends as a data-processing error without being sent.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine::Device
{

enum class EHttpMethod : std::uint8_t
{
    Get,
    Post,
    Head
};

struct HttpRequest
{
    EHttpMethod Method = EHttpMethod::Get;
    std::string Url;
    std::vector<std::pair<std::string, std::string>> Headers;
    std::string Body;
    int TimeoutSeconds = 3;
};

enum class EHttpResult : std::uint8_t
{
    Success,
    ConnectionError, // no answer: unreachable, refused, timed out, TLS failed
    ProtocolError,   // an answer with an error status (400 and above)
    DataProcessingError
};

struct HttpResponse
{
    EHttpResult Result = EHttpResult::ConnectionError;
    long StatusCode = 0;
    std::string Body;
    std::string Error; // empty on success
};

class HttpClient
{
public:
    using RequestId = std::uint64_t;
    using Completion = std::function<void(HttpResponse)>;

    virtual ~HttpClient() = default;
    /// Starts a transfer; InDone is called once from Poll, unless it is cancelled first.
    virtual RequestId Start(HttpRequest InRequest, Completion InDone) = 0;
    virtual void Cancel(RequestId InId) = 0;
    /// Moves the transfers on without blocking; true when a callback was called.
    virtual bool Poll() = 0;
    virtual std::size_t ActiveCount() const = 0;
};

/// Whether a request may be sent as it stands: no control character in its address or any header.
inline bool IsSafeHeaderText(std::string_view InText)
{
    for (const char C : InText)
        if (static_cast<unsigned char>(C) < 0x20 || C == 0x7f)
            return false;
    return true;
}

} // namespace Engine::Device
