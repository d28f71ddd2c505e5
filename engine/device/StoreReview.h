#pragma once
// The store's in-app review flow: asked for first, then launched with what the asking gave. Each callback
// runs once, on the main thread, never inside the call that asked; an error names its code.

#include <functional>
#include <optional>
#include <string>

namespace Engine::Device
{

/// What the store hands over for one review flow.
struct ReviewFlow
{
    std::string Token;
};

class StoreReview
{
public:
    /// The flow, or the name of the error code.
    using FlowReady = std::function<void(std::optional<ReviewFlow>, std::string)>;
    /// Empty on success, else the name of the error code.
    using FlowDone = std::function<void(std::string)>;

    virtual ~StoreReview() = default;
    virtual void RequestReviewFlow(FlowReady InDone) = 0;
    virtual void LaunchReviewFlow(const ReviewFlow& InFlow, FlowDone InDone) = 0;
};

} // namespace Engine::Device
