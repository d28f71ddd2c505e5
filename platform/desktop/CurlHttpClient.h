#pragma once
// The desktop's HTTP client, over libcurl's multi interface: transfers run beside the frame and Poll moves
// them on without waiting. Certificates are verified, only http and https are spoken (redirects too), and
// each transfer keeps its own time-out. Main thread only.

#include "engine/device/Http.h"

#include <memory>

namespace Platform
{

class CurlHttpClient final : public Engine::Device::HttpClient
{
public:
    CurlHttpClient();
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    RequestId Start(Engine::Device::HttpRequest InRequest, Completion InDone) override;
    void Cancel(RequestId InId) override;
    bool Poll() override;
    std::size_t ActiveCount() const override;

    /// Blocks up to InMilliseconds until a transfer has something to do: for a program that has nothing else
    /// to do meanwhile, never for a frame.
    void WaitForActivity(int InMilliseconds);

private:
    struct Impl;
    std::unique_ptr<Impl> State;
};

} // namespace Platform
