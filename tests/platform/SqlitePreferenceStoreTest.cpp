/*
 * Puts the SQLite preference store through real files: round trips, full disks, killed processes,
 * damaged databases and missing permissions. ReadStore and MakeStore open a store of their own and
 * close it on return, so what they exchange has gone through the file and not through memory.
 * RunSql and QueryColumn go past the store with plain SQL. The headless clock gives a known time,
 * which is why the names of files moved aside can be written out in full. Limits, permissions and
 * open stores are held by scopes, so where a block ends matters as much as the calls inside it.
 */
#include "platform/desktop/SqlitePreferenceStore.h"

#include "TempFolder.h"
#include "engine/core/Preferences.h"
#include "platform/desktop/DataFolder.h"
#include "platform/desktop/SqliteConnection.h"
#include "platform/headless/HeadlessClock.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <map>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;
using Engine::Device::PrefChange;
using Engine::Device::PrefValue;
using Platform::SqlitePreferenceStore;
using Stored = std::map<std::string, PrefValue>;

// Shows what the next launch would find. Opening is not a pure read: a store moves a damaged file
// aside and starts a new one, so take any copy of the raw bytes before calling this.
Stored ReadStore(const fs::path& InFolder)
{
    Platform::HeadlessClock Clock;
    SqlitePreferenceStore Store(InFolder, Clock);
    Stored Found;
    for (auto& [Key, Value] : Store.LoadAll())
        Found.emplace(std::move(Key), std::move(Value));
    return Found;
}

void MakeStore(const fs::path& InFolder, const std::vector<PrefChange>& InChanges)
{
    Platform::HeadlessClock Clock;
    SqlitePreferenceStore Store(InFolder, Clock);
    // A failed ASSERT returns from this helper alone. The test is marked as failed, but its body
    // goes on.
    ASSERT_TRUE(Store.Commit(InChanges));
}

/// Runs SQL on a database file directly, as another program would.
void RunSql(const fs::path& InFile, const char* InSql)
{
    std::string Error;
    std::optional<Platform::SqliteConnection> Db =
        Platform::SqliteConnection::Open(InFile, Platform::ESqliteOpen::ReadWrite, Error);
    ASSERT_TRUE(Db) << Error;
    ASSERT_TRUE(Db->Exec(InSql)) << Db->ErrorText();
}

std::vector<std::string> QueryColumn(const fs::path& InFile, std::string_view InSql)
{
    std::string Error;
    std::optional<Platform::SqliteConnection> Db =
        Platform::SqliteConnection::Open(InFile, Platform::ESqliteOpen::ReadOnly, Error);
    std::vector<std::string> Found;
    // The reason comes back as if it were a row, so the caller's comparison fails with the cause
    // in its output.
    if (!Db)
        return {"cannot open: " + Error};
    std::optional<Platform::SqliteStatement> Query = Db->Prepare(InSql);
    // Any result other than a row ends the loop, an error included, so a failing query gives a
    // short or empty list.
    while (Query && Query->Step() == Platform::EStep::Row)
        Found.push_back(Query->ColumnText(0));
    return Found;
}

class SqlitePreferenceStoreTest : public testing::Test
{
protected:
    fs::path Db() const { return Dir.File(SqlitePreferenceStore::FileName); }

    Testing::TempFolder Dir;
    Platform::HeadlessClock Clock;
};

TEST_F(SqlitePreferenceStoreTest, ValuesKeepTheirTypesAcrossReopen)
{
    // The values are ones a careless round trip would change: an integer beyond 32 bits, a real
    // that looks whole, digits that must stay text, quotes that would break SQL built by hand. The
    // inner zero byte needs its length of 3, or the string would end after the a.
    const Stored Values = {
        {"Int", PrefValue(std::int64_t{-(1ll << 40)})},
        {"Zero", PrefValue(std::int64_t{0})},
        {"Whole real", PrefValue(1.0)},
        {"Real", PrefValue(0.1)},
        {"Digits as text", PrefValue(std::string("12"))},
        {"Empty text", PrefValue(std::string())},
        {"Text", PrefValue(std::string("na\xc3\xafve 'quoted'; DROP TABLE prefs; --"))},
        {"Inner zero byte", PrefValue(std::string("a\0b", 3))},
        {"", PrefValue(std::string("an empty key"))},
    };
    std::vector<PrefChange> Changes;
    for (const auto& [Key, Value] : Values)
        Changes.push_back({Key, Value});
    MakeStore(Dir.Path(), Changes);

    // A PrefValue equals another when both the type and the value match, so 1.0 coming back as the
    // integer 1 would fail here.
    EXPECT_EQ(ReadStore(Dir.Path()), Values);
    EXPECT_EQ(QueryColumn(Db(), "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
    // Rows come in key order: Digits as text, Int, Real, Whole real. That gives text, integer,
    // real, real.
    EXPECT_EQ(QueryColumn(Db(), "SELECT typeof(value) FROM prefs WHERE key IN ('Int', 'Real', 'Whole real', "
                                "'Digits as text') ORDER BY key"),
              (std::vector<std::string>{"text", "integer", "real", "real"}));
}

TEST_F(SqlitePreferenceStoreTest, AnEmptyFileIsAnEmptyStore)
{
    Testing::WriteBytes(Db(), "");
    MakeStore(Dir.Path(), {{"A", PrefValue(std::int64_t{1})}});
    EXPECT_EQ(ReadStore(Dir.Path()), (Stored{{"A", PrefValue(std::int64_t{1})}}));
    // SQLite takes a file of zero length as a new database, so it must be used in place and not
    // treated as damage.
    EXPECT_EQ(Dir.Names().count(std::string(SqlitePreferenceStore::FileName) + ".damaged-20260601-120000"), 0u);
}

/// While alive, any write that takes a file of this process past InBytes fails, as on a full disk.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t InBytes)
    {
        getrlimit(RLIMIT_FSIZE, &Saved);
        // By default SIGXFSZ ends the process. Once it is ignored, the write fails with an error
        // that the store can handle.
        PreviousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit Limit = Saved;
        // Lowering just the soft limit leaves the hard one alone, so the destructor may raise it
        // again without special rights.
        Limit.rlim_cur = InBytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &Limit), 0);
    }
    ~FileSizeLimit()
    {
        // The limit goes first. With the old handler back while the limit still held, a large
        // write could end the process.
        setrlimit(RLIMIT_FSIZE, &Saved);
        std::signal(SIGXFSZ, PreviousHandler);
    }

private:
    rlimit Saved{};
    void (*PreviousHandler)(int) = nullptr;
};

TEST_F(SqlitePreferenceStoreTest, ABatchIsWholeOrNothingAndAFullDiskPasses)
{
    SqlitePreferenceStore Store(Dir.Path(), Clock);
    ASSERT_TRUE(Store.Commit({{"A", PrefValue(std::int64_t{1})}, {"B", PrefValue(std::string("b"))}}));
    // One change of each kind: overwrite, delete (no value) and insert. The text is 1048576 bytes,
    // four times the limit of 262144 set below, so the batch cannot fit. The small changes come
    // first, so a store that kept a part of the batch would show A as 2.
    const std::vector<PrefChange> Batch = {
        {"A", PrefValue(std::int64_t{2})}, {"B", std::nullopt}, {"Big", PrefValue(std::string(1 << 20, 'x'))}};
    {
        Testing::LogCapture Log;
        FileSizeLimit Full(256 * 1024);
        EXPECT_FALSE(Store.Commit(Batch));
        EXPECT_FALSE(Store.Commit(Batch)) << "still full";
        EXPECT_EQ(Log.Count(Engine::ELogLevel::Warning), 1) << "one report while the failure stays the same";
    }
    // Read through a second connection while Store is still open, so this sees what was committed
    // and not what Store holds in memory.
    EXPECT_EQ(ReadStore(Dir.Path()), (Stored{{"A", PrefValue(std::int64_t{1})}, {"B", PrefValue(std::string("b"))}}))
        << "nothing of the failed batch is stored";

    ASSERT_TRUE(Store.Commit(Batch)) << "the disk has room again";
    Store.Sync();
    // In this journal mode commits go to the log first. Sync has to copy them into the database
    // file and cut the log to nothing.
    EXPECT_EQ(fs::file_size(Dir.File("prefs.db-wal")), 0u) << "synced: everything is in the database file";
    EXPECT_EQ(ReadStore(Dir.Path()),
              (Stored{{"A", PrefValue(std::int64_t{2})}, {"Big", PrefValue(std::string(1 << 20, 'x'))}}));
}

// The kill test: a child commits frames whose keys must agree, and is killed at a different moment each round.
std::string FrameText(std::int64_t InFrame)
{
    return std::to_string(InFrame) + std::string(6000, '.'); // spans several pages
}

// All keys come from one number, so a mix of two frames shows at once. Odd comes and goes to cover
// deletes as well: frame 7 leaves four keys, frame 8 three.
void WriteFrame(Engine::Preferences& InPrefs, std::int64_t InFrame)
{
    InPrefs.SetInt("Frame", InFrame);
    InPrefs.SetReal("FrameReal", static_cast<double>(InFrame));
    InPrefs.SetString("FrameText", FrameText(InFrame));
    if (InFrame % 2 != 0)
        InPrefs.SetInt("Odd", InFrame);
    else
        InPrefs.Delete("Odd");
}

// Runs in the forked child and ends by the kill or by _exit. Returning, or a plain exit, would run
// the parent's test code or its cleanup a second time. The codes 2, 3 and 4 tell the parent which
// step failed.
[[noreturn]] void CommitFramesUntilKilled(const fs::path& InFolder, int InReport)
{
    Platform::HeadlessClock Clock;
    Platform::DataFolder Folder(InFolder);
    // TryLock gives back a value when it fails and nothing when the lock is taken.
    if (Folder.TryLock())
        _exit(2);
    SqlitePreferenceStore Store(InFolder, Clock);
    Engine::Preferences Prefs(&Store);
    // Goes on from the frame an earlier round left behind, or from 1 in a new folder, so numbers
    // keep rising over the rounds.
    for (std::int64_t Frame = Prefs.GetInt("Frame").value_or(0) + 1;; ++Frame)
    {
        WriteFrame(Prefs, Frame);
        if (!Prefs.Commit())
            _exit(3);
        // Reported after the commit has succeeded, so a number in the pipe promises that its frame
        // is stored. Sent any earlier, the parent's check for lost frames would mean nothing.
        if (write(InReport, &Frame, sizeof Frame) != sizeof Frame)
            _exit(4);
        // Syncing now and then lets a kill land while the log is being copied into the database,
        // and not just during a commit.
        if (Frame % 16 == 0)
            Store.Sync();
    }
}

// A pipe may give fewer bytes than asked for, so this gathers them until the number is whole. It
// returns false on an error or when the child's end has closed, and OutFrame may then be partly
// overwritten.
bool ReadFrame(int InPipe, std::int64_t& OutFrame)
{
    char* At = reinterpret_cast<char*>(&OutFrame);
    for (std::size_t Left = sizeof OutFrame; Left > 0;)
    {
        const ssize_t Got = read(InPipe, At, Left);
        if (Got <= 0)
            return false;
        At += Got;
        Left -= static_cast<std::size_t>(Got);
    }
    return true;
}

TEST_F(SqlitePreferenceStoreTest, AKilledProcessComesBackWithWholeFrames)
{
    std::int64_t Recovered = 0;
    for (int Round = 0; Round < 12; ++Round)
    {
        SCOPED_TRACE(testing::Message() << "round " << Round);
        int Pipe[2];
        ASSERT_EQ(pipe(Pipe), 0);
        const pid_t Child = fork();
        ASSERT_GE(Child, 0);
        if (Child == 0)
        {
            close(Pipe[0]);
            CommitFramesUntilKilled(Dir.Path(), Pipe[1]);
        }
        // While the parent kept its own write end open, a read would wait forever after the
        // child's death instead of seeing the end of the pipe.
        close(Pipe[1]);
        std::int64_t LastCommitted = Recovered;
        // Waits for 0, 1, 4 and so on up to 121 reports before the kill, so early rounds hit the
        // store as it opens and later ones after many commits.
        for (int Seen = 0; Seen < Round * Round; ++Seen)
            ASSERT_TRUE(ReadFrame(Pipe[0], LastCommitted)) << "the child stopped";
        kill(Child, SIGKILL);
        int Status = 0;
        // Once the child is reaped, its locks are gone and nothing else writes to the folder.
        ASSERT_EQ(waitpid(Child, &Status, 0), Child);
        close(Pipe[0]);
        ASSERT_TRUE(WIFSIGNALED(Status) && WTERMSIG(Status) == SIGKILL) << "the child ended by itself: " << Status;

        Platform::DataFolder Folder(Dir.Path());
        ASSERT_EQ(Folder.TryLock(), std::nullopt) << "a killed process leaves the folder unlocked";
        Testing::LogCapture Log;
        const Stored Found = ReadStore(Dir.Path());
        EXPECT_TRUE(Log.Lines.empty()) << Log.Lines.front().Text;
        // An empty store is fine when the kill came before the first commit. After a reported or
        // recovered frame it means loss.
        if (Found.empty())
        {
            EXPECT_EQ(LastCommitted, 0) << "a committed frame was lost";
            continue;
        }
        ASSERT_TRUE(Found.contains("Frame"));
        const std::int64_t Frame = std::get<std::int64_t>(Found.at("Frame"));
        // The child may commit more frames between the last report read and the kill. After a
        // report of 9, finding 11 is right and finding 8 is a loss.
        EXPECT_GE(Frame, LastCommitted) << "a committed frame was lost";
        EXPECT_EQ(Found.at("FrameReal"), PrefValue(static_cast<double>(Frame)));
        EXPECT_EQ(Found.at("FrameText"), PrefValue(FrameText(Frame)));
        EXPECT_EQ(Found.contains("Odd"), Frame % 2 != 0);
        EXPECT_EQ(Found.size(), Frame % 2 != 0 ? 4u : 3u);
        Recovered = Frame;
    }
    EXPECT_GT(Recovered, 0);
    for (const std::string& Name : Dir.Names())
        EXPECT_EQ(Name.find("damaged"), std::string::npos) << Name;
}

struct DamageCase
{
    const char* Name;
    std::function<void(const fs::path& InFolder, const fs::path& InDb)> Make;
};

// The sequence of mt19937 is fixed by the C++ standard, so the same count and seed give the same
// bytes again. Tests can rebuild the expected contents without keeping a copy.
std::string RandomBytes(std::size_t InCount, unsigned InSeed)
{
    std::mt19937 Generator(InSeed);
    std::string Bytes(InCount, '\0');
    for (char& B : Bytes)
        B = static_cast<char>(Generator() & 0xff);
    return Bytes;
}

// The last three are sound SQLite databases that do not fit the store. In the final one the column
// names match, but a REAL column would turn the integer 7 into 7.0 and lose its type.
const DamageCase DamageCases[] = {
    {"random bytes, with a log beside them",
     [](const fs::path&, const fs::path& InDb)
     {
         Testing::WriteBytes(InDb, RandomBytes(8192, 7));
         Testing::WriteBytes(fs::path(InDb.string() + "-wal"), RandomBytes(600, 8));
     }},
    {"a truncated database",
     [](const fs::path& InFolder, const fs::path& InDb)
     {
         std::vector<PrefChange> Many;
         for (int I = 0; I < 300; ++I)
             Many.push_back({"Key" + std::to_string(I), PrefValue(std::string(200, 'v'))});
         MakeStore(InFolder, Many);
         // MakeStore has closed its store, so the data is in the database file and not in a log.
         // The extra 100 bytes make the cut fall inside a page: 81920 bytes become 41060, which is
         // ten pages of 4096 and a piece.
         fs::resize_file(InDb, fs::file_size(InDb) / 2 + 100);
     }},
    {"another program's database", [](const fs::path&, const fs::path& InDb)
     { RunSql(InDb, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('Ann', 3)"); }},
    {"a prefs table of another shape", [](const fs::path&, const fs::path& InDb)
     { RunSql(InDb, "CREATE TABLE prefs(id INTEGER PRIMARY KEY, name TEXT, value)"); }},
    {"a prefs table that converts its values", [](const fs::path&, const fs::path& InDb)
     { RunSql(InDb, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value REAL)"); }},
};

TEST(SqlitePreferenceStoreDamageTest, ADamagedFileIsMovedAsideWholeAndTheStoreStartsEmpty)
{
    for (const DamageCase& Case : DamageCases)
    {
        SCOPED_TRACE(Case.Name);
        Testing::TempFolder Dir;
        const fs::path Db = Dir.File(SqlitePreferenceStore::FileName);
        Case.Make(Dir.Path(), Db);
        // Taken before a store opens the folder, since opening is what moves the file away.
        const std::string Original = Testing::ReadBytes(Db);
        const bool bHadLog = fs::exists(Db.string() + "-wal");
        const std::string OriginalLog = bHadLog ? Testing::ReadBytes(Db.string() + "-wal") : "";

        Testing::LogCapture Log;
        Platform::HeadlessClock Clock;
        {
            SqlitePreferenceStore Store(Dir.Path(), Clock);
            EXPECT_TRUE(Store.LoadAll().empty());
            EXPECT_TRUE(Store.Commit({{"Fresh", PrefValue(std::int64_t{1})}}));
        }
        const fs::path Aside = Dir.File("prefs.db.damaged-20260601-120000");
        EXPECT_EQ(Testing::ReadBytes(Aside), Original);
        if (bHadLog)
        {
            // The log must move together with its database. Left under the old name, it would lie
            // beside the new file and be missing from the old one.
            EXPECT_EQ(Testing::ReadBytes(Aside.string() + "-wal"), OriginalLog);
        }
        EXPECT_EQ(Log.Count(Engine::ELogLevel::Error), 1);
        // The report has to name the new place, so the user can find the old data.
        EXPECT_TRUE(Log.Contains(Aside.string()));
        EXPECT_EQ(ReadStore(Dir.Path()), (Stored{{"Fresh", PrefValue(std::int64_t{1})}}));
    }
}

TEST(SqlitePreferenceStoreDamageTest, TwoDamagedFilesInOneSecondKeepBothNames)
{
    Testing::TempFolder Dir;
    Platform::HeadlessClock Clock;
    const fs::path Db = Dir.File(SqlitePreferenceStore::FileName);
    // The clock is not advanced, so both files ask for the same name and the second gets -2. The
    // store closes at the end of each pass, before the next bytes are written over its file.
    for (const unsigned Seed : {1u, 2u})
    {
        Testing::WriteBytes(Db, RandomBytes(4096, Seed));
        SqlitePreferenceStore Store(Dir.Path(), Clock);
    }
    EXPECT_EQ(Testing::ReadBytes(Dir.File("prefs.db.damaged-20260601-120000")), RandomBytes(4096, 1));
    EXPECT_EQ(Testing::ReadBytes(Dir.File("prefs.db.damaged-20260601-120000-2")), RandomBytes(4096, 2));
}

struct ReadOnlyCase
{
    const char* Name;
    bool bWithValues;
    fs::path (*Target)(const fs::path& InFolder); // what is made read-only
};

const ReadOnlyCase ReadOnlyCases[] = {
    {"a read-only folder holding a store", true, [](const fs::path& F) { return F; }},
    {"a read-only store file", true, [](const fs::path& F) { return F / SqlitePreferenceStore::FileName; }},
    {"an empty read-only folder", false, [](const fs::path& F) { return F; }},
};

// Tries a real open, because permission bits do not bind the superuser and reading them would
// prove nothing. A store file is opened without creating or truncating, so its contents stay as
// they are; in a folder the probe is removed again.
bool CanWrite(const fs::path& InTarget)
{
    const bool bFolder = fs::is_directory(InTarget);
    const fs::path Probe = bFolder ? InTarget / "probe" : InTarget;
    const int Fd = open(Probe.c_str(), O_WRONLY | (bFolder ? O_CREAT : 0), 0600);
    if (Fd < 0)
        return false;
    close(Fd);
    if (bFolder)
        unlink(Probe.c_str());
    return true;
}

TEST(SqlitePreferenceStoreReadOnlyTest, TheGameGoesOnInMemoryAndSavesOnceItCan)
{
    for (const ReadOnlyCase& Case : ReadOnlyCases)
    {
        SCOPED_TRACE(Case.Name);
        Testing::TempFolder Dir;
        // Comes before MakeStore, so the store's files belong to the ordinary user. Being declared
        // after Dir, it is undone first, and the folder is removed with the original rights.
        Testing::AsOrdinaryUser User(Dir.Path());
        if (Case.bWithValues)
            MakeStore(Dir.Path(), {{"Kept", PrefValue(std::int64_t{7})}});
        const fs::path Target = Case.Target(Dir.Path());
        const fs::perms Writable = fs::status(Target).permissions();
        // The execute bit stays because a folder needs it for the files inside to be reached at
        // all.
        fs::permissions(Target, fs::perms::owner_read | fs::perms::owner_exec);
        ASSERT_FALSE(CanWrite(Target)) << "the permissions must hold for this test";

        Testing::LogCapture Log;
        Platform::HeadlessClock Clock;
        {
            SqlitePreferenceStore Store(Dir.Path(), Clock);
            Engine::Preferences Prefs(&Store);
            EXPECT_EQ(Prefs.GetInt("Kept", 0), Case.bWithValues ? 7 : 0) << "what could be read is there";
            Prefs.SetInt("New", 1);
            EXPECT_FALSE(Prefs.Commit());
            Prefs.SetInt("Newer", 2);
            // A failed commit must keep its changes pending. New was set before the first failure
            // and Newer before the second, and the commit that succeeds below has to carry both.
            EXPECT_FALSE(Prefs.Commit());
            EXPECT_EQ(Prefs.GetInt("New", 0), 1) << "the game goes on from memory";
            // Two commits have failed by now, but the user is told once.
            EXPECT_EQ(Log.Count(Engine::ELogLevel::Error), 1);

            // Access returns while the store is still open, so it has to notice this by itself,
            // without being opened again.
            fs::permissions(Target, Writable);
            EXPECT_TRUE(Prefs.Commit());
            EXPECT_TRUE(Store.IsWritable());
        }
        Stored Expected = {{"New", PrefValue(std::int64_t{1})}, {"Newer", PrefValue(std::int64_t{2})}};
        if (Case.bWithValues)
            Expected.emplace("Kept", PrefValue(std::int64_t{7}));
        EXPECT_EQ(ReadStore(Dir.Path()), Expected);
    }
}

TEST(SqlitePreferenceStoreReadOnlyTest, AnUnreadableFileIsLeftAloneAndNeverWritten)
{
    Testing::TempFolder Dir;
    Testing::AsOrdinaryUser User(Dir.Path());
    MakeStore(Dir.Path(), {{"Kept", PrefValue(std::int64_t{7})}});
    const fs::path Db = Dir.File(SqlitePreferenceStore::FileName);
    const std::string Original = Testing::ReadBytes(Db);
    fs::permissions(Db, fs::perms::none);

    Testing::LogCapture Log;
    Platform::HeadlessClock Clock;
    {
        SqlitePreferenceStore Store(Dir.Path(), Clock);
        EXPECT_TRUE(Store.LoadAll().empty());
        // The file is accessible again before the commit, so the refusal must come from the store
        // remembering that it could not read, not from the permissions. Writing now could replace
        // values that nobody has seen.
        fs::permissions(Db, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_FALSE(Store.Commit({{"New", PrefValue(std::int64_t{1})}})) << "what was not read is not written over";
    }
    EXPECT_TRUE(Log.Contains("cannot be read"));
    EXPECT_EQ(Testing::ReadBytes(Db), Original);
}

} // namespace
