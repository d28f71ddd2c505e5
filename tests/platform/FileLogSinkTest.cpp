/*
 * Checks the log file line by line: entries go in through the global Engine::Log calls and are
 * read back from disk. A FileLogSink receives them from its construction to its destruction,
 * stamps each from the clock it was given, hides secrets, and moves the file aside before an entry
 * would pass the cap. The clock is moved by hand, so whole lines can be compared.
 */
#include "platform/desktop/FileLogSink.h"

#include "TempFolder.h"
#include "platform/headless/HeadlessClock.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{
namespace fs = std::filesystem;
using Platform::FileLogSink;

std::vector<std::string> ReadLines(const fs::path& InFile)
{
    std::istringstream In(Testing::ReadBytes(InFile));
    std::vector<std::string> Lines;
    for (std::string Line; std::getline(In, Line);)
        Lines.push_back(Line);
    return Lines;
}

class FileLogSinkTest : public testing::Test
{
protected:
    fs::path Log() const { return Dir.File(FileLogSink::FileName); }

    Testing::TempFolder Dir;
    Platform::HeadlessClock Clock;
};

TEST_F(FileLogSinkTest, WritesOneStampedLinePerEntry)
{
    Clock.Advance(0.25);
    {
        FileLogSink Sink(Dir.Path(), Clock);
        Engine::Log::Error("The board broke\non two lines");
        // 0.25 + 61.5 seconds after 12:00:00 is 12:01:01.750, the stamp expected on the next two
        // lines.
        Clock.Advance(61.5);
        Engine::Log::Warning("Careful");
        Engine::Log::Info("Fine");
    }
    Engine::Log::Info("after the sink is gone");
    EXPECT_EQ(ReadLines(Log()), (std::vector<std::string>{
                                    "2026-06-01T12:00:00.250Z error   The board broke\\non two lines",
                                    "2026-06-01T12:01:01.750Z warning Careful",
                                    "2026-06-01T12:01:01.750Z info    Fine",
                                }));
}

TEST_F(FileLogSinkTest, NeverWritesASecret)
{
    FileLogSink Sink(Dir.Path(), Clock);
    Engine::Log::Info("before: key=AKIA-123");
    // The two secrets overlap in "AKIA-123-tok", and replacing them one after the other would
    // leave "-tok" in the log; overlapping or touching ranges have to merge into one [hidden]. The
    // empty secret must be skipped, as it matches everywhere.
    Sink.SetSecrets({"AKIA-123", "123-tok", ""});
    Engine::Log::Info("key=AKIA-123 token=123-tok both=AKIA-123-tok twice=AKIA-123AKIA-123 end");
    Sink.SetSecrets({});
    Engine::Log::Info("cleared: 123-tok");
    EXPECT_EQ(ReadLines(Log()),
              (std::vector<std::string>{
                  "2026-06-01T12:00:00.000Z info    before: key=AKIA-123",
                  "2026-06-01T12:00:00.000Z info    key=[hidden] token=[hidden] both=[hidden] twice=[hidden] end",
                  "2026-06-01T12:00:00.000Z info    cleared: 123-tok",
              }));
}

TEST_F(FileLogSinkTest, RotatesAtItsCapKeepingOneOlderFile)
{
    constexpr std::size_t Cap = 200;
    constexpr std::size_t LineBytes = 33 + 19 + 1;            // stamp and level, the text, the line break
    Testing::WriteBytes(Log(), std::string(150, 'p') + "\n"); // left by an earlier run
    Testing::WriteBytes(Dir.File("kelvarn.log.1"), "the oldest\n");
    {
        FileLogSink Sink(Dir.Path(), Clock, Cap);
        for (int I = 0; I < 10; ++I)
        {
            Engine::Log::Info(fmt::format("entry number {:06}", I));
            EXPECT_LE(fs::file_size(Log()), Cap);
        }
    }
    // 151 + 53 passes the cap at once; then three entries fit in each file.
    static_assert(3 * LineBytes <= Cap && 4 * LineBytes > Cap);
    // Entry 0 would make 204 bytes, so the old file moves aside and replaces the oldest. Entries 0
    // to 2 take 159 bytes and a fourth would make 212, so the files turn over again at 3, 6 and 9.
    const std::vector<std::string> Older = ReadLines(Dir.File("kelvarn.log.1"));
    const std::vector<std::string> Newer = ReadLines(Log());
    ASSERT_EQ(Older.size(), 3u);
    ASSERT_EQ(Newer.size(), 1u);
    EXPECT_TRUE(Older[0].ends_with("entry number 000006"));
    EXPECT_TRUE(Newer[0].ends_with("entry number 000009"));
}

TEST_F(FileLogSinkTest, CutsAnEntryLongerThanTheCapBetweenLetters)
{
    {
        FileLogSink Sink(Dir.Path(), Clock, 100);
        // Of 100 bytes, 33 go to the stamp and level, 3 to the dots and 1 to the line break,
        // leaving 63. The 62 letters fit, but byte 63 is half of a two-byte letter, so the cut
        // moves back to 62.
        std::string Text(62, 'a');
        for (int I = 0; I < 20; ++I)
            Text += "\xc3\xa9"; // the cut falls inside the first of these letters
        Engine::Log::Info(Text);
        Engine::Log::Info(std::string(200, 'b'));
    }
    const std::string Stamp = "2026-06-01T12:00:00.000Z info    ";
    EXPECT_EQ(Testing::ReadBytes(Dir.File("kelvarn.log.1")), Stamp + std::string(62, 'a') + "...\n");
    EXPECT_EQ(Testing::ReadBytes(Log()), Stamp + std::string(63, 'b') + "...\n");
}

} // namespace
