#pragma once
// One connection to an SQLite database file and its prepared statements: the only code that speaks SQLite's
// C interface. A failed call returns false or none and leaves SQLite's message in ErrorText().
// Statements belong to their connection and must go before it; main thread only.

#include "engine/device/PreferenceStore.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace Platform
{

enum class ESqliteOpen
{
    ReadWrite, // creates the file when it is missing
    ReadOnly,
    Immutable // read only, trusting that nothing changes the file meanwhile: works in a folder it cannot write
};

enum class EStep
{
    Row,
    Done,
    Error
};

class SqliteStatement
{
public:
    /// Parameters count from 1.
    bool BindText(int InIndex, std::string_view InText);
    bool BindInt(int InIndex, std::int64_t InValue);
    bool BindReal(int InIndex, double InValue);
    bool Bind(int InIndex, const Engine::Device::PrefValue& InValue);

    EStep Step();
    /// Makes the statement ready to run again, with no parameters bound.
    void Reset();

    /// Columns count from 0.
    std::string ColumnText(int InColumn) const;
    std::int64_t ColumnInt(int InColumn) const;
    /// An integer, real or text column as it is stored; none for null and blobs.
    std::optional<Engine::Device::PrefValue> ColumnValue(int InColumn) const;

private:
    friend class SqliteConnection;
    struct Finalizer
    {
        void operator()(sqlite3_stmt* InStatement) const;
    };
    explicit SqliteStatement(sqlite3_stmt* InStatement) : Handle(InStatement) {}

    std::unique_ptr<sqlite3_stmt, Finalizer> Handle;
};

class SqliteConnection
{
public:
    /// None when the file cannot be opened; OutError then says why.
    static std::optional<SqliteConnection> Open(const std::filesystem::path& InFile, ESqliteOpen InMode,
                                                std::string& OutError);

    /// Runs one or more statements that return no rows.
    bool Exec(const char* InSql);
    std::optional<SqliteStatement> Prepare(std::string_view InSql);

    /// True when the file could only be opened for reading.
    bool IsReadOnly() const;
    bool InTransaction() const;
    /// The last failure says the file is not a sound database (as opposed to unreachable or busy).
    bool LastErrorMeansDamaged() const;
    std::string ErrorText() const;

    /// Copies the write-ahead log into the database file, syncs it and empties the log.
    bool Checkpoint();

private:
    struct Closer
    {
        void operator()(sqlite3* InDb) const;
    };
    explicit SqliteConnection(sqlite3* InDb) : Db(InDb) {}

    std::unique_ptr<sqlite3, Closer> Db;
};

} // namespace Platform
