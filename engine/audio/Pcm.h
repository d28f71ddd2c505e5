/*
 * Keeps samples together with the rate and channel count needed to read them, and derives the
 * clip's length from these, as 0 when the divisor is not positive.
 */
#pragma once
// A rendered clip: 16-bit samples, interleaved by channel.

#include "engine/device/Speaker.h"

#include <cstdint>
#include <vector>

namespace Engine
{

struct Pcm
{
    static constexpr int Rate = 48000;

    int SampleRate = Rate;
    int Channels = 1;
    std::vector<std::int16_t> Samples;

    // Drops an incomplete last frame: 5 samples in 2 channels are 2 frames.
    int Frames() const { return Channels > 0 ? static_cast<int>(Samples.size()) / Channels : 0; }
    double Seconds() const { return SampleRate > 0 ? static_cast<double>(Frames()) / SampleRate : 0.0; }
    Device::PcmView View() const { return {SampleRate, Channels, Samples}; }
};

} // namespace Engine
