/*
 * Checks how records and plain values are kept in the preferences: the exact stored text, what
 * reads back, and what happens to entries that cannot be read. Records pass through JSON and a
 * cipher whose key joins a part stored per install with a part from the settings, and an
 * independent encoder here supplies the expected text. The tests write entries straight into Prefs
 * to stand for older or damaged data, then read and save through Persistence. Later tests cover
 * the times and the table of visits per hour, driven by a wall clock that the test moves.
 */
#include "FrameworkWorld.h"

#include "engine/core/JsonFields.h"
#include "framework/economy/ItemStore.h"
#include "framework/persistence/Persistence.h"

#include <cstdint>
#include <regex>

namespace
{
using namespace Tamblo;
using TambloTest::FrameworkWorld;

// Stored by number, counted from zero, so Win appears as 2 in the JSON. Reordering the values
// would change the stored form.
enum class EOutcome
{
    None,
    Exit,
    Win,
    Lose
};

// A record with one member of each kind the JSON fields are tested with: text, numbers, an enum, a
// cell, a null pointer, a nested store and a list. Several defaults are not zero, so a member left
// at its default can be told from one that was cleared.
struct SquadRecord
{
    std::string UID = "FE_NONE";
    int Level = 0;
    float Share = 0.85f;
    float Whole = 1.0f;
    EOutcome Outcome = EOutcome::None;
    glm::ivec2 Cell{-99, -99};
    std::shared_ptr<Item> Missing;
    ItemStore Items;
    std::vector<Item> Units;

    // The order of the Add calls is the order of members in the JSON text, and SquadJson is
    // compared character by character.
    static void Describe(Engine::Fields<SquadRecord>& InFields)
    {
        InFields.Add("UID", &SquadRecord::UID)
            .Add("Level", &SquadRecord::Level)
            .Add("Share", &SquadRecord::Share)
            .Add("Whole", &SquadRecord::Whole)
            .Add("Outcome", &SquadRecord::Outcome)
            .Add("Cell", &SquadRecord::Cell)
            .Add("Missing", &SquadRecord::Missing)
            .Add("Items", &SquadRecord::Items)
            .Add("Units", &SquadRecord::Units);
    }
};

// Mirrors the shape of the stored visit table, so that a test can read single hours out of it.
struct VisitedTimesWrapperProbe
{
    std::vector<int> VisitedTimes;
    static void Describe(Engine::Fields<VisitedTimesWrapperProbe>& InFields)
    {
        InFields.Add("visitedTimes", &VisitedTimesWrapperProbe::VisitedTimes);
    }
};

// The squad that SquadJson spells out. Share, Whole and Missing keep their defaults, so the two
// must be changed together.
SquadRecord MakeSquad()
{
    SquadRecord R;
    R.UID = "FE_TWO";
    R.Level = 2;
    R.Outcome = EOutcome::Win;
    R.Cell = {3, 4};
    R.Items.Add(Item("Resource", "SOFT", 100, 0), true);
    R.Units = {Item("Unit", "U_ONE", 1, 2)};
    return R;
}

// The exact text expected for MakeSquad. The magnitude is derived from the cell, as the square
// root of 3*3 + 4*4 is 5, and a whole float keeps its ".0".
constexpr const char* SquadJson =
    R"({"UID":"FE_TWO","Level":2,"Share":0.85,"Whole":1.0,"Outcome":2,"Cell":{"x":3,"y":4,"magnitude":5.0},)"
    R"("Missing":null,"Items":{"Data":{"Resource":{"SOFT":{"Type":"Resource","UID":"SOFT","Amount":100,"MaxAmount":0}}}},)"
    R"("Units":[{"Type":"Unit","UID":"U_ONE","Amount":1,"MaxAmount":2}]})";

constexpr const char* InstallPart = "0f8fad5b-d9cb-469f-a165-70867728950e";
constexpr const char* FixedPart = "pLush&Br1ck";

// The stored form written out from its description, independently of the code under test: the JSON text's
// bytes XORed with the key, cycling it, in standard Base64 with padding.
std::string HandEncipher(const std::string& InJson, const std::string& InKey)
{
    static const char* Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::vector<std::uint8_t> Bytes;
    // The key index wraps around, so the key must not be empty.
    for (std::size_t I = 0; I < InJson.size(); ++I)
        Bytes.push_back(static_cast<std::uint8_t>(InJson[I] ^ InKey[I % InKey.size()]));
    std::string Out;
    for (std::size_t I = 0; I < Bytes.size(); I += 3)
    {
        const std::uint32_t B0 = Bytes[I];
        // Bytes missing from the last group count as zero here and are marked by padding below.
        const std::uint32_t B1 = I + 1 < Bytes.size() ? Bytes[I + 1] : 0;
        const std::uint32_t B2 = I + 2 < Bytes.size() ? Bytes[I + 2] : 0;
        // Packs three bytes into 24 bits, which are then cut into four digits of 6 bits. The top
        // digit needs no mask because N has no bits above the 24th.
        const std::uint32_t N = B0 << 16 | B1 << 8 | B2;
        Out += Digits[N >> 18];
        Out += Digits[(N >> 12) & 63];
        // One leftover byte gives two digits and "==", two leftover bytes give three digits and
        // "=".
        Out += I + 1 < Bytes.size() ? Digits[(N >> 6) & 63] : '=';
        Out += I + 2 < Bytes.size() ? Digits[N & 63] : '=';
    }
    return Out;
}

class PersistenceTest : public FrameworkWorld
{
protected:
    std::string Text(const std::string& InKey) const { return Prefs->GetString(InKey); }
    // The install part comes first. Swapping the two would change every enciphered byte the tests
    // expect.
    std::string FullKey() const { return std::string(InstallPart) + FixedPart; }
};

TEST_F(PersistenceTest, ARecordIsStoredEncipheredInTheDocumentedFormAndReadsBackEqual)
{
    // Sets the install part beforehand, so the save uses a known key instead of making its own.
    Prefs->SetString("AV020XMAS", InstallPart);
    // 36 characters of install part and 11 of fixed part. The JSON is longer than that, so the
    // comparison also covers the key starting over.
    ASSERT_EQ(FullKey().size(), 47u);
    Prefs->SetString("Squad", "{}"); // a legacy entry, which the save replaces

    Persistence::SaveEncrypted("Squad", MakeSquad());

    EXPECT_EQ(Text("Squad_cr"), HandEncipher(SquadJson, FullKey()));
    EXPECT_FALSE(Prefs->Has("Squad"));
    const SquadRecord Read = Persistence::GetEncrypted("Squad", SquadRecord{});
    EXPECT_EQ(Engine::ToJsonText(Read), SquadJson);
    EXPECT_EQ(Read.Items.Get("Resource", "SOFT")->Amount, 100);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(PersistenceTest, AHandEncipheredRecordIsReadAndMissingMembersKeepTheTypesDefaults)
{
    Prefs->SetString("AV020XMAS", InstallPart);
    // The magnitude does not fit the cell (1, 2) and "Unknown" has no member. Both must be passed
    // over without an error.
    const std::string Json = R"({"UID":"FE_ONE","Level":3,"Cell":{"x":1,"y":2,"magnitude":9.0},"Unknown":[1]})";
    Prefs->SetString("Squad_cr", HandEncipher(Json, FullKey()));

    SquadRecord Default = MakeSquad();
    // Differs from the constructor's 0.85, so the check below shows which of the two fills a
    // missing member.
    Default.Share = 0.5f;
    const SquadRecord Read = Persistence::GetEncrypted("Squad", Default);

    EXPECT_EQ(Read.UID, "FE_ONE");
    EXPECT_EQ(Read.Level, 3);
    EXPECT_EQ(Read.Cell, glm::ivec2(1, 2));
    EXPECT_FLOAT_EQ(Read.Share, 0.85f) << "missing members come from the constructor, not from the default value";
    EXPECT_FALSE(Read.Items.Data.has_value());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(PersistenceTest, TheFirstSaveMakesAnInstallKeyThatLaterSavesKeep)
{
    EXPECT_EQ(Persistence::GetEncrypted("Level", 7), 7);
    EXPECT_FALSE(Prefs->Has("AV020XMAS")) << "nothing to read needs no key";

    Persistence::SaveEncrypted("Level", 1);
    // The first save stores the install part as lower-case hexadecimal in groups of 8-4-4-4-12.
    const std::string Guid = Text("AV020XMAS");
    EXPECT_TRUE(std::regex_match(Guid, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")))
        << Guid;
    Persistence::SaveEncrypted("Level", 2);
    EXPECT_EQ(Text("AV020XMAS"), Guid);
    // Built with the key from the first save, so it also proves that the second save enciphered
    // with that same key.
    EXPECT_EQ(Text("Level_cr"), HandEncipher("2", Guid + FixedPart));

    StartWorld();
    EXPECT_EQ(Persistence::GetEncrypted("Level", 7), 2) << "the key and the record survive a restart";

    // Unlike StartWorld, this does not keep the stored key, so the next save has to make another.
    StartFreshInstall();
    Persistence::SaveEncrypted("Level", 1);
    EXPECT_NE(Text("AV020XMAS"), Guid) << "every install gets its own key";
}

TEST_F(PersistenceTest, AnIntRecordOfZeroIsStoredAndReadAsZero)
{
    Persistence::SaveEncrypted("Count", 0);
    EXPECT_EQ(Text("Count_cr").size(), 4u) << "one byte of JSON, \"0\", enciphered";
    // The default is 5, so a zero mistaken for a missing record would be noticed.
    EXPECT_EQ(Persistence::GetEncrypted("Count", 5), 0);
}

TEST_F(PersistenceTest, ALegacyPlainRecordIsReadAndReplacedByTheEncipheredFormAtTheNextSave)
{
    // The older form: plain JSON under the bare name, where the enciphered form has "_cr" added.
    Prefs->SetString("Squad", R"({"UID":"FE_THREE","Level":1})");
    const SquadRecord Read = Persistence::GetEncrypted("Squad", SquadRecord{});
    EXPECT_EQ(Read.UID, "FE_THREE");
    EXPECT_TRUE(Prefs->Has("Squad")) << "reading does not write";
    EXPECT_FALSE(Prefs->Has("Squad_cr"));

    Persistence::SaveEncrypted("Squad", Read);
    EXPECT_FALSE(Prefs->Has("Squad"));
    // The plain entry could be read, so the save removes it without setting a copy aside.
    EXPECT_FALSE(Prefs->Has("Squad_unreadable"));
    EXPECT_EQ(Persistence::GetEncrypted("Squad", SquadRecord{}).UID, "FE_THREE");
}

TEST_F(PersistenceTest, AnUnreadableRecordGivesTheDefaultAndIsKeptAsideBeforeASaveOverwritesIt)
{
    struct Case
    {
        const char* Name;
        const char* Entry;
        std::string Stored;
    };
    // Has the same length and shape as the right key, so the failure comes from the deciphered
    // content alone.
    const std::string OtherKey = std::string("11111111-2222-4333-8444-555555555555") + FixedPart;
    // The first two cases sit in the plain entry and the rest in the enciphered one. Between them
    // they fail at different stages: decoding, parsing, or fitting the JSON to the record.
    const Case Cases[] = {
        {"legacy text that is not JSON", "Squad", "{\"UID\":"},
        {"legacy JSON of another shape", "Squad", "[1,2]"},
        {"enciphered text that is not Base64", "Squad_cr", "not*base64"},
        {"enciphered with another install's key", "Squad_cr", HandEncipher(SquadJson, OtherKey)},
        {"enciphered text that is not JSON", "Squad_cr",
         HandEncipher("{\"UID\"", std::string(InstallPart) + FixedPart)},
        {"enciphered JSON with a wrong type", "Squad_cr",
         HandEncipher(R"({"Level":"two"})", std::string(InstallPart) + FixedPart)},
    };
    for (const Case& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // Clears what the previous case stored. Otherwise its copy set aside would break the check
        // that a read makes none.
        StartFreshInstall();
        Lines.clear();
        Prefs->SetString("AV020XMAS", InstallPart);
        Prefs->SetString(C.Entry, C.Stored);

        SquadRecord Default;
        Default.UID = "DEFAULT";
        EXPECT_EQ(Persistence::GetEncrypted("Squad", Default).UID, "DEFAULT");
        ASSERT_EQ(Errors().size(), 1u);
        // rfind from position 0 matches at the start of the text or not at all, which makes this a
        // test for the prefix.
        EXPECT_EQ(Errors()[0].rfind("Unable to read the record Squad: ", 0), 0u) << Errors()[0];
        EXPECT_EQ(Errors()[0].find(FixedPart), std::string::npos) << "the key is never logged";
        EXPECT_EQ(Text(C.Entry), C.Stored) << "a failed read leaves the entry as it was";
        EXPECT_FALSE(Prefs->Has(std::string(C.Entry) + "_unreadable"));

        // This save finds the bad entry and moves its text to the entry's own name plus
        // "_unreadable", so Squad and Squad_cr have separate places.
        Persistence::SaveEncrypted("Squad", MakeSquad());
        EXPECT_EQ(Text(std::string(C.Entry) + "_unreadable"), C.Stored);
        EXPECT_EQ(Persistence::GetEncrypted("Squad", Default).UID, "FE_TWO");
        // Now the existing entry is readable. Setting it aside as well would overwrite the kept
        // copy of the bad text.
        Persistence::SaveEncrypted("Squad", MakeSquad());
        EXPECT_EQ(Text(std::string(C.Entry) + "_unreadable"), C.Stored) << "a readable record is not kept aside";
    }
}

TEST_F(PersistenceTest, WithoutTheFixedKeyPartNothingIsWrittenOrRead)
{
    Persistence::SaveEncrypted("Level", 3);
    ASSERT_TRUE(Prefs->Has("Level_cr"));

    ASSERT_TRUE(Config->LoadText(R"({"RecordKeyPart":""})", "test"));
    Lines.clear();
    Persistence::SaveEncrypted("Level", 4);
    EXPECT_EQ(Persistence::GetEncrypted("Level", 9), 9);
    // One line from the save and one from the read: both give up, and the read returns its default
    // of 9.
    EXPECT_EQ(Errors(), (std::vector<std::string>{"The setting RecordKeyPart is missing.",
                                                  "The setting RecordKeyPart is missing."}));
    // Must be the same key part the first save used, or the record holding 3 could not be
    // deciphered.
    ASSERT_TRUE(Config->LoadText(R"({"RecordKeyPart":"pLush&Br1ck"})", "test"));
    EXPECT_EQ(Persistence::GetEncrypted("Level", 9), 3) << "the failed save left the record alone";
}

TEST_F(PersistenceTest, PlainValuesHaveTheirDefaults)
{
    EXPECT_EQ(Persistence::Lang(), Constants::Lang::en);
    EXPECT_FALSE(Persistence::IsHasSavedLang());
    Persistence::SetLang(Constants::Lang::ru);
    EXPECT_TRUE(Persistence::IsHasSavedLang());
    // The fallback of -1 differs from both languages, so a 1 proves that the entry was written.
    EXPECT_EQ(Prefs->GetInt("Lang", -1), 1);

    EXPECT_EQ(Persistence::Vibration(), 0);
    EXPECT_EQ(Persistence::Sounds(), 1);
    EXPECT_EQ(Persistence::BGMusic(), 1);
    Persistence::SetSounds(0);
    EXPECT_EQ(Prefs->GetInt("SFXOnOff", -1), 0);
}

TEST_F(PersistenceTest, TheBusiestHourIsTheEarliestLargestCount)
{
    EXPECT_EQ(Persistence::GetMostVisitedTime(), 11) << "no table";
    struct Case
    {
        const char* Table;
        int Hour;
    };
    // Hours 9 and 20 tie at 4 and the earlier wins, and a table of zeros gives hour 0. A table
    // with a single entry is still used, text that cannot be parsed gives the same 11 as no table,
    // and the 9 placed beyond the 24 hours is not counted.
    const Case Cases[] = {
        {R"({"visitedTimes":[0,0,0,0,0,0,0,0,0,4,0,0,0,0,0,0,0,0,0,0,4,0,0,0]})", 9},
        {R"({"visitedTimes":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]})", 0},
        {R"({"visitedTimes":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1]})", 23},
        {R"({"visitedTimes":[5]})", 0},
        {"not a table", 11},
        {R"({"visitedTimes":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,9]})", 0},
    };
    for (const Case& C : Cases)
    {
        Prefs->SetString("VisitedTime", C.Table);
        EXPECT_EQ(Persistence::GetMostVisitedTime(), C.Hour) << C.Table;
    }
}

TEST_F(PersistenceTest, TimesAreStoredAsInvariantTextsAndOnlyExactTextsReadBack)
{
    const Engine::DateTime When = *Engine::DateTime::FromParts(2026, 3, 7, 9, 5, 42);
    Persistence::SaveTimeToPersist("Then", When, false);
    EXPECT_EQ(Text("Then"), "03/07/2026 09:05");
    // The short form drops the 42 seconds instead of rounding, so 09:05:42 reads back as 09:05:00.
    EXPECT_EQ(Persistence::GetTimeFromPersistByKey("Then", false), When.AddSeconds(-42));
    Persistence::SaveTimeToPersist("Then", When, true);
    EXPECT_EQ(Text("Then"), "03/07/2026 09:05:42");
    EXPECT_EQ(Persistence::GetTimeFromPersistByKey("Then", true), When);

    EXPECT_EQ(Persistence::GetTimeFromPersist("", false), Engine::DateTime());
    // A missing entry is ordinary and gives the default time without a log line, unlike the
    // malformed texts below.
    EXPECT_EQ(Persistence::GetTimeFromPersistByKey("Absent", true), Engine::DateTime());
    EXPECT_TRUE(LinesAt(Engine::ELogLevel::Info).empty());
    // In turn: no leading zeros, seconds that were not asked for, year first, and a month of 13.
    for (const char* Bad : {"3/7/2026 09:05", "03/07/2026 09:05:42", "2026-03-07 09:05", "13/07/2026 09:05"})
        EXPECT_EQ(Persistence::GetTimeFromPersist(Bad, false), Engine::DateTime()) << Bad;
    EXPECT_EQ(LinesAt(Engine::ELogLevel::Info), std::vector<std::string>(4, "Error parsing Time!"));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(PersistenceTest, TheLastActiveTimeIsTheLocalTimeWithoutSeconds)
{
    EXPECT_TRUE(Persistence::IsFirstTimePlaying());
    EXPECT_EQ(Persistence::GetLastActiveTime(), Engine::DateTime());
    // Moves the clock off the full minute, so the stored 14:00 shows that the seconds were
    // dropped.
    Wall->Advance(37);
    Persistence::SetLastActiveTime();
    EXPECT_FALSE(Persistence::IsFirstTimePlaying());
    EXPECT_EQ(Text("LastActiveTime"), "06/01/2026 14:00");
    EXPECT_EQ(Persistence::GetLastActiveTime(), *Engine::DateTime::FromParts(2026, 6, 1, 14, 0));
}

TEST_F(PersistenceTest, VisitsCountOncePerHalfHourInTheHourOfTheirOwnTime)
{
    const auto Count = [this](int InHour)
    {
        VisitedTimesWrapperProbe Probe;
        // FromJsonText returns something that tests true on failure, so false here means the table
        // was read.
        EXPECT_FALSE(Engine::FromJsonText(Text("VisitedTime"), Probe));
        return Probe.VisitedTimes.at(static_cast<std::size_t>(InHour));
    };
    Persistence::AddVisitedTime(Engine::DateTime::Now());
    EXPECT_EQ(Text("VisitedTime"), R"({"visitedTimes":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,0,0,0,0,0,0,0,0,0]})");
    EXPECT_EQ(Text("LastActiveTime"), "06/01/2026 14:00");

    // A visit that is not counted must not move the last active time either. If it did, the next
    // one would come a minute after it and be skipped too.
    Wall->Advance(29 * 60);
    Persistence::AddVisitedTime(Engine::DateTime::Now());
    EXPECT_EQ(Count(14), 1) << "29 minutes later";

    Wall->Advance(60);
    // The visit's own time picks the hour to count, but the gap and the stored last active time
    // come from the wall clock, which reads 14:30.
    Persistence::AddVisitedTime(*Engine::DateTime::FromParts(2026, 6, 1, 20, 10));
    EXPECT_EQ(Count(14), 1);
    EXPECT_EQ(Count(20), 1) << "30 minutes later, in the hour of the visit's own time";
    EXPECT_EQ(Text("LastActiveTime"), "06/01/2026 14:30");

    // The clock is now an hour behind the last active time. That gap is negative and so below half
    // an hour, and the visit is not counted.
    Wall->Advance(-3600);
    Persistence::AddVisitedTime(Engine::DateTime::Now());
    EXPECT_EQ(Count(13), 0) << "the clock was set back";
    // Hours 14 and 20 have one visit each, and the earlier wins.
    EXPECT_EQ(Persistence::GetMostVisitedTime(), 14);
}

TEST_F(PersistenceTest, AVisitTableThatCannotBeReadIsKeptAsideAndStartedAgain)
{
    // Too few hours, broken JSON, a wrong type, and one hour too many. Adding a visit insists on
    // 24 entries, although the busiest hour is also taken from a shorter table.
    for (const char* Bad : {R"({"visitedTimes":[1,2,3]})", "{visited", R"({"visitedTimes":"x"})",
                            R"({"visitedTimes":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,7]})"})
    {
        // The previous pass stamped this time and the clock has not moved since, so its visit
        // would otherwise fall within the half hour and not be counted.
        Prefs->Delete("LastActiveTime");
        Prefs->SetString("VisitedTime", Bad);
        Persistence::AddVisitedTime(*Engine::DateTime::FromParts(2026, 6, 1, 2, 0));
        EXPECT_EQ(Text("VisitedTime"), R"({"visitedTimes":[0,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]})") << Bad;
        EXPECT_EQ(Text("VisitedTime_unreadable"), Bad);
    }
}

} // namespace
