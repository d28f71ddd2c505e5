#pragma once
// Notices a frame that never ends. While armed, a thread waits; if the frame is still running after the limit,
// it prints one line with the seed and the frame and ends the process with exit code 1: a stuck frame cannot
// be reported from the thread that is stuck in it.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace KelvarnPilot
{

class StallWatch
{
public:
    StallWatch(std::uint64_t InSeed, std::chrono::milliseconds InLimit);
    ~StallWatch();
    StallWatch(const StallWatch&) = delete;
    StallWatch& operator=(const StallWatch&) = delete;

    /// A frame begins.
    void Arm(std::uint64_t InFrame);
    /// It ended.
    void Disarm();

private:
    void Watch();

    std::uint64_t Seed;
    std::chrono::milliseconds Limit;
    std::mutex Lock;
    std::condition_variable Changed;
    std::uint64_t Frame = 0;
    std::uint64_t Arming = 0; // counts arms, so a later frame is never taken for a stuck one
    bool bArmed = false;
    bool bEnding = false;
    std::thread Watcher;
};

} // namespace KelvarnPilot
