/*
 * Checks that preference changes gather in memory and reach the store in one batch, through a
 * world's step or a direct Commit. The in-memory store counts commits and can be told to fail
 * them, which shows when a write happens and what is kept for the next try.
 */
#include "engine/core/Preferences.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "platform/headless/MemoryPreferenceStore.h"

#include <gtest/gtest.h>

namespace
{
using namespace Engine;

TEST(PreferencesTest, AFrameCommitsAllItsChangesOnce)
{
    Platform::MemoryPreferenceStore Store;
    World W;
    Preferences& Prefs = W.SetService(std::make_shared<Preferences>(&Store));
    Prefs.SetInt("A", 1);
    Prefs.SetString("B", "x");
    Prefs.SetInt("A", 2);
    EXPECT_EQ(Prefs.GetInt("A", 0), 2) << "reads come from memory";
    EXPECT_TRUE(Store.Stored.empty());
    W.Step(0.016f);
    EXPECT_EQ(Store.Commits, 1);
    EXPECT_EQ(std::get<std::int64_t>(Store.Stored.at("A")), 2);
    W.Step(0.016f);
    EXPECT_EQ(Store.Commits, 1) << "nothing changed, nothing written";
}

TEST(PreferencesTest, FailedCommitIsLoggedOnceAndRetried)
{
    Platform::MemoryPreferenceStore Store;
    Store.bFailCommits = true;
    int Errors = 0;
    // The sink holds Errors by reference, so it has to be removed before this test returns.
    const int Sink = Log::AddSink([&](const LogLine& L) { Errors += L.Level == ELogLevel::Error; });
    Preferences Prefs(&Store);
    Prefs.SetReal("R", 0.5);
    EXPECT_FALSE(Prefs.Commit());
    Prefs.SetString("S", "t");
    EXPECT_FALSE(Prefs.Commit());
    EXPECT_EQ(Errors, 1);
    Store.bFailCommits = false;
    EXPECT_TRUE(Prefs.Commit());
    // R was set before the first failed commit and S before the second; both arrive with the one
    // that succeeds.
    EXPECT_EQ(Store.Stored.size(), 2u);
    Prefs.Delete("R");
    EXPECT_TRUE(Prefs.Commit());
    EXPECT_FALSE(Store.Stored.contains("R"));
    Log::RemoveSink(Sink);
}

} // namespace
