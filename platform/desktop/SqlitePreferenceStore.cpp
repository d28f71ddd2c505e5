/*
 * Keeps preferences as key and value rows of one SQLite table. On construction it inspects an
 * existing file without writing to it and then takes its rows, moves a damaged file aside, or
 * leaves an unreadable one alone and gives up writing. LoadAll hands the rows over, Commit writes
 * a batch of changes as one transaction, and Sync brings the log into the database file. The
 * writing connection and its two statements are made together and dropped together after a failed
 * commit, and the next commit opens them again.
 */
#include "platform/desktop/SqlitePreferenceStore.h"

#include "engine/core/Log.h"
#include "platform/desktop/UtcText.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace Platform
{
namespace
{
namespace fs = std::filesystem;
using Rows = std::vector<std::pair<std::string, Engine::Device::PrefValue>>;

// The verdict decides what happens to the file. Damaged means the contents are wrong, so the file
// is moved aside; Unreadable means they could not be judged, for instance for lack of permission,
// so the file stays where it is.
enum class EVerdict
{
    Sound,
    Damaged,
    Unreadable
};

// Found and Skipped count only with a Sound verdict; Reason is filled for the other two.
struct Inspection
{
    EVerdict Verdict = EVerdict::Sound;
    std::string Reason;
    Rows Found;
    int Skipped = 0;
};

Inspection Verdict(EVerdict InVerdict, std::string InReason)
{
    Inspection Result;
    Result.Verdict = InVerdict;
    Result.Reason = std::move(InReason);
    return Result;
}

// SQLite finds the write-ahead log and its shared index by these fixed suffixes, so they must be
// renamed along with their database.
constexpr std::array<const char*, 2> Companions = {"-wal", "-shm"};

fs::path WithSuffix(const fs::path& InFile, std::string_view InSuffix)
{
    return fs::path(InFile.string() + std::string(InSuffix));
}

/// Anything under that name, a dangling link or one that cannot be looked at included.
bool Taken(const fs::path& InName)
{
    std::error_code Ec;
    // The link itself is looked at, not its target. An error other than a missing name gives
    // another type than not_found and so counts as taken.
    return fs::symlink_status(InName, Ec).type() != fs::file_type::not_found;
}

// SQLite ignores ASCII case in names, so "Prefs" is the same table as "prefs". Names of different
// length never match.
bool SameName(std::string_view InA, std::string_view InB)
{
    return std::equal(
        InA.begin(), InA.end(), InB.begin(), InB.end(),
        [](char A, char B)
        { return std::tolower(static_cast<unsigned char>(A)) == std::tolower(static_cast<unsigned char>(B)); });
}

/// None when the file holds our table as it should be, or no table at all; else what is wrong with it.
std::optional<Inspection> CheckShape(SqliteConnection& InDb, auto InFailure)
{
    // Leaves out SQLite's own tables. The escape makes the underscore literal, as LIKE would
    // otherwise take it for any character.
    std::optional<SqliteStatement> Tables =
        InDb.Prepare("SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
    if (!Tables)
        return InFailure();
    int TableCount = 0;
    bool bHasPrefs = false;
    EStep Step;
    while ((Step = Tables->Step()) == EStep::Row)
    {
        ++TableCount;
        bHasPrefs = bHasPrefs || SameName(Tables->ColumnText(0), "prefs");
    }
    if (Step == EStep::Error)
        return InFailure();
    // A database without tables is simply new and passes; one with tables but no prefs among them
    // belongs to something else.
    if (!bHasPrefs)
        return TableCount == 0 ? std::nullopt : std::optional(Verdict(EVerdict::Damaged, "it holds no prefs table"));

    // The rows come in column order, and pk is 1 for the first column of the primary key and 0 for
    // a column outside it.
    std::optional<SqliteStatement> Columns = InDb.Prepare("SELECT name, type, pk FROM pragma_table_info('prefs')");
    if (!Columns)
        return InFailure();
    struct Column
    {
        std::string Name, Type;
        std::int64_t Key;
    };
    std::vector<Column> Found;
    while ((Step = Columns->Step()) == EStep::Row)
        Found.push_back({Columns->ColumnText(0), Columns->ColumnText(1), Columns->ColumnInt(2)});
    if (Step == EStep::Error)
        return InFailure();
    // An untyped value column is what keeps each value's own type; a typed one would convert them.
    const bool bOurs = Found.size() == 2 && SameName(Found[0].Name, "key") && SameName(Found[0].Type, "TEXT") &&
                       Found[0].Key == 1 && SameName(Found[1].Name, "value") && Found[1].Type.empty() &&
                       Found[1].Key == 0;
    if (!bOurs)
        return Verdict(EVerdict::Damaged, "its prefs table has another shape");
    return std::nullopt;
}

Inspection InspectWith(const fs::path& InFile, ESqliteOpen InMode)
{
    std::string OpenError;
    std::optional<SqliteConnection> Db = SqliteConnection::Open(InFile, InMode, OpenError);
    // A failed open says nothing certain about the contents, so it never counts as damage.
    if (!Db)
        return Verdict(EVerdict::Unreadable, OpenError);
    // Reads the connection's last error, so it must run straight after the call that failed.
    auto Failure = [&Db]
    { return Verdict(Db->LastErrorMeansDamaged() ? EVerdict::Damaged : EVerdict::Unreadable, Db->ErrorText()); };

    // A sound file gives the single row "ok"; otherwise the rows name problems, and the first one
    // becomes the reason.
    std::optional<SqliteStatement> Check = Db->Prepare("PRAGMA integrity_check");
    if (!Check || Check->Step() != EStep::Row)
        return Failure();
    if (const std::string Found = Check->ColumnText(0); Found != "ok")
        return Verdict(EVerdict::Damaged, "integrity check: " + Found);
    // The check was not stepped to its end, so it is finalized here instead of staying active
    // during the queries below.
    Check.reset();

    if (std::optional<Inspection> Wrong = CheckShape(*Db, Failure))
        return std::move(*Wrong);

    Inspection Result;
    std::optional<SqliteStatement> All = Db->Prepare("SELECT key, value FROM prefs");
    if (!All)
        return Db->LastErrorMeansDamaged() ? Failure() : Result; // else no table yet: an empty store
    EStep Step;
    while ((Step = All->Step()) == EStep::Row)
    {
        std::optional<Engine::Device::PrefValue> Key = All->ColumnValue(0);
        std::optional<Engine::Device::PrefValue> Value = All->ColumnValue(1);
        // SQLite lets a text primary key hold null or a blob, so a sound file can still have such
        // rows. They are counted and passed over, and the rest still load.
        if (!Key || !std::holds_alternative<std::string>(*Key) || !Value)
        {
            ++Result.Skipped;
            continue;
        }
        Result.Found.emplace_back(std::get<std::string>(std::move(*Key)), std::move(*Value));
    }
    // An error halfway discards the rows read so far, so a partial store never passes for a whole
    // one.
    if (Step == EStep::Error)
        return Failure();
    return Result;
}

/// Reads the file without writing anything: a damaged file must stay as it was found, and a file that cannot
/// be written must not gain companions that cannot be either (they would take its permissions).
Inspection Inspect(const fs::path& InFile)
{
    std::error_code Ec;
    const fs::path Log = WithSuffix(InFile, "-wal");
    // A log with content can hold commits that the database file lacks, and an immutable open
    // would not see them. When the size cannot be read, file_size returns its largest value, so
    // the log counts as waiting.
    const bool bLogWaiting = fs::exists(Log, Ec) && fs::file_size(Log, Ec) > 0;
    if (!bLogWaiting && !Taken(WithSuffix(InFile, "-journal")))
        return InspectWith(InFile, ESqliteOpen::Immutable); // the file alone holds everything
    Inspection Result = InspectWith(InFile, ESqliteOpen::ReadOnly);
    // With a log waiting the result stands, since reading the file alone would drop the log's
    // commits. With only a journal beside it, the file is tried by itself.
    if (Result.Verdict != EVerdict::Unreadable || bLogWaiting)
        return Result;
    Inspection Alone = InspectWith(InFile, ESqliteOpen::Immutable);
    // When both ways fail, the first reason is the one reported.
    return Alone.Verdict == EVerdict::Unreadable ? Result : Alone;
}

// A plain rename silently replaces an existing target; this one fails instead, so an earlier file
// set aside is never overwritten.
bool RenameNoReplace(const fs::path& InFrom, const fs::path& InTo)
{
    if (renameat2(AT_FDCWD, InFrom.c_str(), AT_FDCWD, InTo.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // Only these two codes mean that the flag is not supported; others, such as an existing
    // target, are real failures.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the no-replace rename: a link fails on an existing name just the same.
    return link(InFrom.c_str(), InTo.c_str()) == 0 && unlink(InFrom.c_str()) == 0;
}

/// Moves the file and its companions to the first free name; the new name, or none with OutError set.
std::optional<fs::path> MoveAside(const fs::path& InFile, std::int64_t InUtcMicros, std::string& OutError)
{
    const std::string Base = InFile.string() + ".damaged-" + CompactUtc(InUtcMicros);
    for (int Counter = 1; Counter < 1000; ++Counter)
    {
        // The names tried are the base, then base-2, base-3 and so on up to base-999. A name whose
        // -wal or -shm exists is passed over too, as SQLite would take those for the moved
        // database's own.
        const fs::path Target = Counter == 1 ? fs::path(Base) : fs::path(fmt::format("{}-{}", Base, Counter));
        if (Taken(Target) || std::any_of(Companions.begin(), Companions.end(),
                                         [&](const char* S) { return Taken(WithSuffix(Target, S)); }))
            continue;
        // The logs first: a log left behind beside a new, empty database would be replayed into it.
        std::vector<std::string> Moved;
        for (const std::string_view Suffix : {"-wal", "-shm", ""})
        {
            const fs::path From = WithSuffix(InFile, Suffix);
            // A missing companion is skipped, but the database itself must move or the whole
            // attempt fails.
            if (Suffix != "" && !Taken(From))
                continue;
            if (!RenameNoReplace(From, WithSuffix(Target, Suffix)))
            {
                // The error is saved first, as the renames below may change errno. They put the
                // companions already moved back beside their database, so that it keeps its log.
                OutError = std::strerror(errno);
                for (const std::string& Back : Moved)
                    RenameNoReplace(WithSuffix(Target, Back), WithSuffix(InFile, Back));
                return std::nullopt;
            }
            Moved.emplace_back(Suffix);
        }
        return Target;
    }
    OutError = "every name for it is taken";
    return std::nullopt;
}
} // namespace

SqlitePreferenceStore::SqlitePreferenceStore(const std::filesystem::path& InFolder, Engine::Device::Clock& InClock)
    : File(InFolder / FileName)
{
    // Reading must come first: EnsureWritable creates a missing file and sets up its table, which
    // would change a file not yet inspected.
    ReadExisting(InClock);
    EnsureWritable();
}

void SqlitePreferenceStore::ReadExisting(Engine::Device::Clock& InClock)
{
    // On a first start there is no file, so Loaded stays empty and EnsureWritable creates the
    // store.
    if (!Taken(File))
        return;
    Inspection Result = Inspect(File);
    switch (Result.Verdict)
    {
    case EVerdict::Sound:
        Loaded = std::move(Result.Found);
        if (Result.Skipped > 0)
            Engine::Log::Warning(fmt::format("{} entries of the preference store {} hold neither a number nor a "
                                             "text and were skipped.",
                                             Result.Skipped, File.string()));
        return;
    case EVerdict::Unreadable:
        // Stops EnsureWritable before it opens the file, so later commits return false and leave
        // it untouched.
        bNeverWrite = true;
        Engine::Log::Error(fmt::format("The preference store {} cannot be read ({}); the game starts without "
                                       "saved preferences and leaves the file as it is.",
                                       File.string(), Result.Reason));
        return;
    case EVerdict::Damaged:
        break;
    }
    std::string MoveError;
    // After a successful move the name is free, so bNeverWrite stays as it was and the constructor
    // goes on to create a new store there.
    if (std::optional<fs::path> Aside = MoveAside(File, InClock.UtcNowMicros(), MoveError))
    {
        Engine::Log::Error(fmt::format("The preference store {} is damaged ({}); it was moved aside to {} and the "
                                       "game starts with an empty store.",
                                       File.string(), Result.Reason, Aside->string()));
        return;
    }
    // The damaged file still holds the name, so writing must stay off or it would be changed.
    bNeverWrite = true;
    Engine::Log::Error(fmt::format("The preference store {} is damaged ({}) and could not be moved aside ({}); the "
                                   "game starts with an empty store and saves nothing.",
                                   File.string(), Result.Reason, MoveError));
}

std::vector<std::pair<std::string, Engine::Device::PrefValue>> SqlitePreferenceStore::LoadAll()
{
    // The rows are handed over once; a second call returns an empty list.
    return std::exchange(Loaded, {});
}

// Writer is set only after every step has worked, so it is either complete or empty. A failure
// drops the local connection, and the next commit tries again.
bool SqlitePreferenceStore::EnsureWritable()
{
    if (Writer)
        return true;
    if (bNeverWrite)
        return false;
    std::string Error;
    std::optional<SqliteConnection> Db = SqliteConnection::Open(File, ESqliteOpen::ReadWrite, Error);
    if (!Db)
    {
        ReportFailure(Error);
        return false;
    }
    // SQLite falls back to reading when it may not write the file and still reports success, so
    // the open alone proves nothing.
    if (Db->IsReadOnly())
    {
        ReportFailure("the file is read-only");
        return false;
    }
    std::optional<SqliteStatement> Mode = Db->Prepare("PRAGMA journal_mode = WAL");
    if (!Mode || Mode->Step() != EStep::Row || Mode->ColumnText(0) != "wal")
    {
        ReportFailure(Mode ? "its write-ahead log cannot be made" : Db->ErrorText());
        return false;
    }
    Mode.reset();
    // With a write-ahead log, NORMAL syncs at checkpoints and not at each commit: a power cut can
    // lose the latest commits but does not damage the file. The value column has no type, as
    // CheckShape demands.
    if (!Db->Exec("PRAGMA synchronous = NORMAL; CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value)"))
    {
        ReportFailure(Db->ErrorText());
        return false;
    }
    std::optional<SqliteStatement> Upsert = Db->Prepare("INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)");
    std::optional<SqliteStatement> Remove = Db->Prepare("DELETE FROM prefs WHERE key = ?1");
    if (!Upsert || !Remove)
    {
        ReportFailure(Db->ErrorText());
        return false;
    }
    // Moving the connection hands over the same SQLite handle, so the statements prepared on it
    // stay valid.
    Writer.emplace(Writing{std::move(*Db), std::move(*Upsert), std::move(*Remove)});
    return true;
}

bool SqlitePreferenceStore::Apply(Writing& InWriter, const std::vector<Engine::Device::PrefChange>& InChanges)
{
    // IMMEDIATE takes the write lock at once, so a busy database fails here, before any change is
    // made.
    if (!InWriter.Db.Exec("BEGIN IMMEDIATE"))
        return false;
    for (const Engine::Device::PrefChange& Change : InChanges)
    {
        // A change without a value removes its key; removing a key that is not there also ends in
        // Done. Only the upsert has a second parameter to bind.
        SqliteStatement& Statement = Change.Value ? InWriter.Upsert : InWriter.Remove;
        const bool bBound = Statement.BindText(1, Change.Key) && (!Change.Value || Statement.Bind(2, *Change.Value));
        const bool bDone = bBound && Statement.Step() == EStep::Done;
        if (!bDone)
            return false; // unreset, so that the connection still tells what failed
        Statement.Reset();
    }
    return InWriter.Db.Exec("COMMIT");
}

bool SqlitePreferenceStore::Commit(const std::vector<Engine::Device::PrefChange>& InChanges)
{
    // An empty batch succeeds even when the store cannot be written.
    if (InChanges.empty())
        return true;
    if (!EnsureWritable())
        return false;
    if (Apply(*Writer, InChanges))
    {
        // Forgetting the last failure lets the same one be logged again if it returns after a
        // success.
        LastFailure.clear();
        return true;
    }
    // The message is read before the rollback, which would replace it. SQLite may already have
    // rolled back by itself, hence the question. Either way no part of the batch stays.
    ReportFailure(Writer->Db.ErrorText());
    if (Writer->Db.InTransaction())
        Writer->Db.Exec("ROLLBACK");
    // The next commit starts from a fresh connection, so that nothing of a failed write lingers.
    Writer.reset();
    return false;
}

void SqlitePreferenceStore::Sync()
{
    // Without a writer there is nothing to sync. A failed checkpoint is only reported: the commits
    // stay in the log and the writer stays open.
    if (Writer && !Writer->Db.Checkpoint())
        ReportFailure(Writer->Db.ErrorText());
}

void SqlitePreferenceStore::ReportFailure(std::string InText)
{
    // Every commit tries again while the store cannot be written, so a repeated reason is logged
    // only once in a row.
    if (InText == LastFailure)
        return;
    Engine::Log::Warning(fmt::format("The preference store {} cannot be written ({}); the game goes on from memory.",
                                     File.string(), InText));
    LastFailure = std::move(InText);
}

} // namespace Platform
