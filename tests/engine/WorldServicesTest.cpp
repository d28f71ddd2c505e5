#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace
{
using namespace Engine;

std::vector<int> Ended;

template <int N>
struct Service
{
    ~Service() { Ended.push_back(N); }
};

template <int... N>
void SetAll(World& InWorld, std::integer_sequence<int, N...>)
{
    (InWorld.SetService(std::make_shared<Service<N>>()), ...);
}

TEST(WorldServicesTest, ServicesEndInTheReverseOrderTheyWereSet)
{
    // Enough of them that the order of a hash table would show.
    constexpr int Count = 24;
    Ended.clear();
    {
        World TheWorld;
        SetAll(TheWorld, std::make_integer_sequence<int, Count>{});
        TheWorld.SetService(std::make_shared<Service<3>>()); // a replacement keeps its place
    }
    std::vector<int> Expected{3};
    for (int N = Count - 1; N >= 0; --N)
        Expected.push_back(N);
    EXPECT_EQ(Ended, Expected);
}

} // namespace
