#pragma once
// Cancellation. A source makes tokens; cancelling it cancels them all. A token stays readable, and
// cancelled, after its source is gone. The empty token never cancels.

#include <memory>

namespace Engine
{

class CancelToken
{
public:
    CancelToken() = default;

    bool IsCancelled() const { return State && State->IsCancelled(); }
    bool CanBeCancelled() const { return State != nullptr; }

    /// A token that is cancelled when either of two is.
    static CancelToken Either(const CancelToken& InA, const CancelToken& InB)
    {
        if (!InA.State)
            return InB;
        if (!InB.State)
            return InA;
        auto Linked = std::make_shared<Shared>();
        Linked->First = InA.State;
        Linked->Second = InB.State;
        return CancelToken(std::move(Linked));
    }

private:
    friend class CancelSource;

    struct Shared
    {
        bool bCancelled = false;
        std::shared_ptr<const Shared> First, Second;

        bool IsCancelled() const
        {
            return bCancelled || (First && First->IsCancelled()) || (Second && Second->IsCancelled());
        }
    };

    explicit CancelToken(std::shared_ptr<const Shared> InState) : State(std::move(InState)) {}

    std::shared_ptr<const Shared> State;
};

class CancelSource
{
public:
    CancelSource() : State(std::make_shared<CancelToken::Shared>()) {}

    void Cancel() { State->bCancelled = true; }
    bool IsCancelled() const { return State->bCancelled; }
    CancelToken Token() const { return CancelToken(State); }

private:
    std::shared_ptr<CancelToken::Shared> State;
};

} // namespace Engine
