/*
 * Pins down who is called when an event is raised while its listeners change: a raise works on the
 * list as it stood at its start, and a listener tied to a destroyed component drops out.
 */
#include "engine/core/Event.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace
{
using namespace Engine;

// Heard must be set before the first call; Source is needed only along with RemoveOnHear.
class Listener : public Component
{
public:
    Event<int>* Source = nullptr;
    std::vector<int>* Heard = nullptr;
    int Id = 0;
    Listener* RemoveOnHear = nullptr;
    void OnHeard(int InValue)
    {
        // Packs listener and value into one number: 107 is listener 1 hearing 7.
        Heard->push_back(Id * 100 + InValue);
        if (RemoveOnHear)
            Source->Remove(RemoveOnHear, &Listener::OnHeard);
    }
};

TEST(EventTest, RaiseWalksASnapshotInSubscriptionOrder)
{
    World W;
    Event<int> E;
    std::vector<int> Heard;
    auto Make = [&](int InId) -> Listener&
    {
        Listener& L = W.Create("L").Add<Listener>();
        L.Source = &E;
        L.Heard = &Heard;
        L.Id = InId;
        return L;
    };
    Listener& A = Make(1);
    Listener& B = Make(2);
    A.RemoveOnHear = &B; // removed during the raise, still called in it
    E.Add(&A, &Listener::OnHeard);
    E.Add(&B, &Listener::OnHeard);
    int Late = 0;
    // Each raise adds one more inner listener. The first raise's is called by the second raise,
    // which brings Late to 1; the one added then is not yet called.
    E.Add(nullptr, [&](int) { E.Add(nullptr, [&](int) { ++Late; }); });
    E.Raise(7);
    EXPECT_EQ(Heard, (std::vector<int>{107, 207}));
    EXPECT_EQ(Late, 0) << "a listener added during a raise is not called in it";
    Heard.clear();
    E.Raise(8);
    EXPECT_EQ(Heard, (std::vector<int>{108}));
    EXPECT_EQ(Late, 1);
}

TEST(EventTest, DestroyedListenerIsNeverCalled)
{
    World W;
    Event<int> E;
    std::vector<int> Heard;
    Object& O = W.Create("L");
    Listener& L = O.Add<Listener>();
    L.Heard = &Heard;
    E.Add(&L, &Listener::OnHeard);
    O.Destroy();
    // The step carries out the destruction; nothing calls Remove for the listener.
    W.Step(0.016f);
    E.Raise(1);
    EXPECT_TRUE(Heard.empty());
}

TEST(EventTest, RemoveTakesTheMatchingPairOnly)
{
    World W;
    Event<int> E;
    std::vector<int> Heard;
    Listener& A = W.Create("A").Add<Listener>();
    A.Heard = &Heard;
    A.Id = 1;
    Listener& B = W.Create("B").Add<Listener>();
    B.Heard = &Heard;
    B.Id = 2;
    E.Add(&A, &Listener::OnHeard);
    E.Add(&B, &Listener::OnHeard);
    E.Remove(&A, &Listener::OnHeard);
    E.Raise(0);
    EXPECT_EQ(Heard, (std::vector<int>{200}));
}

} // namespace
