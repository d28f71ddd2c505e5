/*
 * Checks the script-line parser with literal lines, comparing the parsed fields or the error text
 * it hands back. Well-formed lines must give a value with the right verb, seconds, targets or
 * file. Lines that give no value fall into two kinds, told apart by the error string: it stays
 * empty for a blank line and holds a reason for a bad one.
 */
#include "tools/pilot/ScriptLine.h"

#include <gtest/gtest.h>

namespace
{
using KelvarnPilot::ParseScriptLine;
using KelvarnPilot::ScriptLine;
using KelvarnPilot::Target;

TEST(ScriptLine, ReadsEveryCommandAndItsTargets)
{
    std::string Error;
    const std::optional<ScriptLine> Wait = ParseScriptLine("  wait 1.5 ", Error);
    ASSERT_TRUE(Wait) << Error;
    EXPECT_EQ(Wait->Verb, ScriptLine::EVerb::Wait);
    EXPECT_DOUBLE_EQ(Wait->Seconds, 1.5);

    // The space parts the two targets and the comma parts the numbers within one, so this line
    // gives pixel (10.5, 20) and cell (-1, 3); a cell index may be negative.
    const std::optional<ScriptLine> Drag = ParseScriptLine("drag 10.5,20 cell:-1,3", Error);
    ASSERT_TRUE(Drag) << Error;
    // Stops the test here on a wrong count, since indexing past the end below would be undefined.
    ASSERT_EQ(Drag->Targets.size(), 2u);
    EXPECT_EQ(Drag->Targets[0].Kind, Target::EKind::Pixel);
    EXPECT_EQ(Drag->Targets[0].Pixel, glm::vec2(10.5f, 20.0f));
    EXPECT_EQ(Drag->Targets[1].Kind, Target::EKind::Cell);
    EXPECT_EQ(Drag->Targets[1].Cell, glm::ivec2(-1, 3));

    const std::optional<ScriptLine> Tap = ParseScriptLine("tap BuySquad", Error);
    ASSERT_TRUE(Tap) << Error;
    EXPECT_EQ(Tap->Targets[0].Kind, Target::EKind::Named);
    EXPECT_EQ(Tap->Targets[0].Name, "BuySquad");

    const std::optional<ScriptLine> Shot = ParseScriptLine("shot out/a.png", Error);
    ASSERT_TRUE(Shot) << Error;
    EXPECT_EQ(Shot->File, "out/a.png");

    for (const char* Bare : {"pause", "resume", "dump"})
        EXPECT_TRUE(ParseScriptLine(Bare, Error)) << Bare << ": " << Error;
}

TEST(ScriptLine, BlankLinesAreNothingAndBadLinesSayWhy)
{
    std::string Error;
    // Runs before any bad line, while Error is still empty, so the next check shows that the
    // parser wrote no message.
    EXPECT_FALSE(ParseScriptLine("   ", Error));
    EXPECT_TRUE(Error.empty());

    // "1e9" and "nan" are spellings that C++ number conversions accept, yet both must be refused,
    // so a wait is held to a range as well as to a syntax.
    const struct
    {
        const char* Line;
        const char* Said;
    } Cases[] = {
        {"jump", "not a command"},
        {"wait", "wait SECONDS"},
        {"wait -1", "not a number of seconds"},
        {"wait nan", "not a number of seconds"},
        {"wait 1e9", "not a number of seconds"},
        {"wait 2s", "not a number of seconds"},
        {"tap", "tap TARGET"},
        {"tap 1,", "not a target"},
        {"tap cell:1", "not a target"},
        {"tap cell:1.5,2", "not a target"},
        {"drag 1,2", "drag TARGET TARGET"},
        {"dump now", "expected \"dump\""},
    };
    for (const auto& Case : Cases)
    {
        EXPECT_FALSE(ParseScriptLine(Case.Line, Error)) << Case.Line;
        // Looks for a fragment anywhere in the message, so the wording around it may change
        // freely.
        EXPECT_NE(Error.find(Case.Said), std::string::npos) << Case.Line << ": " << Error;
    }
}

} // namespace
