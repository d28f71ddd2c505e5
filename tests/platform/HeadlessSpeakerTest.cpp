// The headless speaker's recording: when each voice started and stopped on its clock, and its mixdown, which
// the fight's sound check trusts to sum voices the way a device would.

#include "platform/headless/HeadlessSpeaker.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Engine::Device::EChannelGroup;

TEST(HeadlessSpeakerTest, TheMixdownSumsVoicesAtTheirTimesAndVolumesAndRepeatsLoopsUntilStopped)
{
    Platform::HeadlessSpeaker Speaker;
    double Now = 0.0;
    Speaker.Clock = [&Now] { return Now; };
    // 10 ms of a constant, mono; and a stereo loop of one frame, left and right apart.
    const std::vector<std::int16_t> Flat(480, 16384);
    const std::vector<std::int16_t> Pair = {8192, -8192};
    const auto Shot = Speaker.Load({48000, 1, Flat});
    const auto Loop = Speaker.Load({48000, 2, Pair});
    ASSERT_TRUE(Shot && Loop);

    const auto Music = Speaker.Play(*Loop, EChannelGroup::Music, 1.0f, true);
    Now = 0.005;
    ASSERT_TRUE(Speaker.Play(*Shot, EChannelGroup::Effects, 0.5f, false));
    Now = 0.02;
    Speaker.Stop(*Music);
    EXPECT_DOUBLE_EQ(Speaker.Plays[0].StoppedAt.value_or(-1.0), 0.02);
    EXPECT_DOUBLE_EQ(Speaker.Plays[1].StartedAt, 0.005);

    const std::vector<float> Mix = Speaker.Mixdown(0.0, 0.03);
    ASSERT_EQ(Mix.size(), 1440u * 2);
    const auto At = [&Mix](double InSeconds, int InSide)
    { return Mix[static_cast<std::size_t>(InSeconds * 48000) * 2 + InSide]; };
    EXPECT_FLOAT_EQ(At(0.001, 0), 0.25f) << "the loop alone";
    EXPECT_FLOAT_EQ(At(0.001, 1), -0.25f);
    EXPECT_FLOAT_EQ(At(0.01, 0), 0.5f) << "the shot at half volume, on both sides, over the loop";
    EXPECT_FLOAT_EQ(At(0.01, 1), 0.0f);
    EXPECT_FLOAT_EQ(At(0.017, 0), 0.25f) << "the shot has ended";
    EXPECT_FLOAT_EQ(At(0.025, 0), 0.0f) << "the loop has stopped";

    const std::vector<float> Late = Speaker.Mixdown(0.01, 0.011);
    EXPECT_FLOAT_EQ(Late[0], 0.5f) << "a window that starts inside a voice takes it from there";
}

} // namespace
