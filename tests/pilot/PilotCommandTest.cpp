// The pilot's command line: what play and sheet are asked to do, and what they refuse before anything starts.

#include "tools/pilot/PilotCommand.h"

#include <gtest/gtest.h>

namespace
{
using KelvarnPilot::EPilotMode;
using KelvarnPilot::ParsePilotCommand;

TEST(PilotCommandTest, PlayReadsItsLevelsAdvertisementsAndPictures)
{
    // The seed stands before the mode here and after it below. Leaving out the other options means
    // no advertisements and no folder for pictures.
    const KelvarnPilot::ParsedPilotCommand Plain = ParsePilotCommand({"--seed", "4", "play", "--levels", "12"});
    ASSERT_TRUE(Plain.Command);
    EXPECT_EQ(Plain.Command->Mode, EPilotMode::Play);
    EXPECT_EQ(Plain.Command->Settings.Seed, 4u);
    EXPECT_EQ(Plain.Command->Play.Levels, 12);
    EXPECT_FALSE(Plain.Command->Play.bWatchAds);
    EXPECT_FALSE(Plain.Command->Play.ShotsDir);

    const KelvarnPilot::ParsedPilotCommand Full =
        ParsePilotCommand({"play", "--levels", "3", "--ads", "always", "--shots", "pictures", "--seed", "8"});
    ASSERT_TRUE(Full.Command);
    EXPECT_TRUE(Full.Command->Play.bWatchAds);
    EXPECT_EQ(Full.Command->Play.ShotsDir, "pictures");
    EXPECT_EQ(Full.Command->Settings.Seed, 8u) << "the common options may follow the mode";

    // The result is dereferenced at once, so this also relies on script being accepted with no
    // options.
    EXPECT_EQ(ParsePilotCommand({"script"}).Command->Mode, EPilotMode::Script);
}

TEST(PilotCommandTest, SheetReadsItsPictureZoomAndSide)
{
    const KelvarnPilot::ParsedPilotCommand Plain = ParsePilotCommand({"sheet", "toys.png"});
    ASSERT_TRUE(Plain.Command);
    EXPECT_EQ(Plain.Command->Mode, EPilotMode::Sheet);
    EXPECT_EQ(Plain.Command->SheetFile, "toys.png");
    // Without options the zoom is 1 and both flags are off.
    EXPECT_EQ(Plain.Command->Sheet.Zoom, 1.0f);
    EXPECT_FALSE(Plain.Command->Sheet.bBacks);
    EXPECT_FALSE(Plain.Command->Sheet.bOtherSide);

    // The options come before the file name here: --zoom takes the 3 as its value and the two
    // flags take none, so toys.png is left as the picture.
    const KelvarnPilot::ParsedPilotCommand Full =
        ParsePilotCommand({"sheet", "--zoom", "3", "--backs", "--other-side", "toys.png"});
    ASSERT_TRUE(Full.Command);
    EXPECT_EQ(Full.Command->Sheet.Zoom, 3.0f);
    EXPECT_TRUE(Full.Command->Sheet.bBacks);
    EXPECT_TRUE(Full.Command->Sheet.bOtherSide);
}

TEST(PilotCommandTest, PlayAndSheetRefuseWhatTheyCannotDo)
{
    // Each row has a single reason to be refused. In the fourth the level count is valid, so only
    // the word after --ads can be at fault; in the last the picture is named, so only the zoom
    // can.
    const std::vector<std::vector<std::string>> Refused = {
        {"play"},                                        // no level to win
        {"play", "--levels", "0"},                       // levels count from 1
        {"play", "--levels", "two"},                     //
        {"play", "--levels", "2", "--ads", "sometimes"}, //
        {"sheet"},                                       // no picture to write
        {"sheet", "toys.png", "--zoom", "0"},            //
    };
    for (const std::vector<std::string>& Arguments : Refused)
    {
        const KelvarnPilot::ParsedPilotCommand Parsed = ParsePilotCommand(Arguments);
        // A refusal has two parts, both checked: there is no command to run, and the exit code is
        // 2.
        EXPECT_FALSE(Parsed.Command) << Arguments.back();
        EXPECT_EQ(Parsed.ExitCode, 2) << Arguments.back();
    }
}
} // namespace
