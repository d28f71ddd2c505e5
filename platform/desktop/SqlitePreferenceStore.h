#pragma once
// The preference store on disk: prefs.db in the data folder, one table prefs(key TEXT PRIMARY KEY, value) whose
// values keep their SQLite type (integer, real, text), in write-ahead-log mode.
// - Each commit is one transaction, so a process killed at any instant comes back with whole batches only.
//   Commits are not synced one by one; Sync() checkpoints the log into the file and makes it all durable.
// - A damaged prefs.db (not a database, a failed integrity check, a prefs table of another shape, or tables
//   but no prefs among them) is moved aside with its -wal and -shm as prefs.db.damaged-YYYYMMDD-HHMMSS (UTC, "-2"...
//   when taken), never overwritten or deleted; the store then starts empty.
// - A folder or file that cannot be written: the store serves what it could read, every commit fails, and each
//   later commit tries to open the file for writing again. A file that could not be read is never written.
// The data folder must be locked (DataFolder) before this opens anything. Main thread only.

#include "engine/device/Clock.h"
#include "engine/device/PreferenceStore.h"
#include "platform/desktop/SqliteConnection.h"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Platform
{

class SqlitePreferenceStore final : public Engine::Device::PreferenceStore
{
public:
    static constexpr const char* FileName = "prefs.db";

    /// Opens (or creates) prefs.db in InFolder and reads it; InClock names a damaged file moved aside.
    SqlitePreferenceStore(const std::filesystem::path& InFolder, Engine::Device::Clock& InClock);

    /// What the file held when the store opened; handed over once, later calls return nothing.
    std::vector<std::pair<std::string, Engine::Device::PrefValue>> LoadAll() override;
    bool Commit(const std::vector<Engine::Device::PrefChange>& InChanges) override;
    void Sync() override;

    /// True while commits reach the file.
    bool IsWritable() const { return Writer.has_value(); }

private:
    struct Writing
    {
        SqliteConnection Db;
        SqliteStatement Upsert;
        SqliteStatement Remove;
    };

    void ReadExisting(Engine::Device::Clock& InClock);
    bool EnsureWritable();
    bool Apply(Writing& InWriter, const std::vector<Engine::Device::PrefChange>& InChanges);
    /// Logs a failure once until the store works again, so that a retry every frame does not flood the log.
    void ReportFailure(std::string InText);

    std::filesystem::path File;
    std::vector<std::pair<std::string, Engine::Device::PrefValue>> Loaded;
    std::optional<Writing> Writer;
    bool bNeverWrite = false;
    std::string LastFailure;
};

} // namespace Platform
