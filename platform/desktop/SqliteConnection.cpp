/*
 * Wraps SQLite's C interface in two owning types: a connection that opens, runs and checkpoints,
 * and the statements it prepares. A statement is used in a cycle of bind, step, read columns and
 * reset, and SQLite's result codes become booleans, EStep values or empty optionals. The reason
 * for a failure stays on the connection until its next call, so it must be read before anything
 * else runs there.
 */
#include "platform/desktop/SqliteConnection.h"

#include <sqlite3.h>

#include <fmt/format.h>

namespace Platform
{
namespace
{
/// A file: address for the path, escaped so that no character of the path reads as part of the address.
std::string ImmutableAddress(const std::filesystem::path& InFile)
{
    // The question mark that starts the parameters must be the only bare one, so other bytes than
    // the plain ones are written in hex: "/a b?" becomes "/a%20b%3F". The bytes are unsigned so
    // that those from 0x80 up give two digits.
    std::string Address = "file:";
    for (const unsigned char C : std::filesystem::absolute(InFile).string())
    {
        const bool bPlain = (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9') || C == '/' ||
                            C == '-' || C == '_' || C == '.' || C == '~';
        Address += bPlain ? std::string(1, static_cast<char>(C)) : fmt::format("%{:02X}", C);
    }
    return Address + "?immutable=1";
}
} // namespace

void SqliteStatement::Finalizer::operator()(sqlite3_stmt* InStatement) const
{
    sqlite3_finalize(InStatement);
}

bool SqliteStatement::BindText(int InIndex, std::string_view InText)
{
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's view need not live until Step.
    return sqlite3_bind_text64(Handle.get(), InIndex, InText.data(), InText.size(), SQLITE_TRANSIENT, SQLITE_UTF8) ==
           SQLITE_OK;
}

bool SqliteStatement::BindInt(int InIndex, std::int64_t InValue)
{
    return sqlite3_bind_int64(Handle.get(), InIndex, InValue) == SQLITE_OK;
}

bool SqliteStatement::BindReal(int InIndex, double InValue)
{
    return sqlite3_bind_double(Handle.get(), InIndex, InValue) == SQLITE_OK;
}

bool SqliteStatement::Bind(int InIndex, const Engine::Device::PrefValue& InValue)
{
    if (const auto* I = std::get_if<std::int64_t>(&InValue))
        return BindInt(InIndex, *I);
    if (const auto* D = std::get_if<double>(&InValue))
        return BindReal(InIndex, *D);
    // Text is the last alternative tried; std::get would throw for anything else.
    return BindText(InIndex, std::get<std::string>(InValue));
}

EStep SqliteStatement::Step()
{
    switch (sqlite3_step(Handle.get()))
    {
    case SQLITE_ROW:
        return EStep::Row;
    case SQLITE_DONE:
        return EStep::Done;
    default:
        return EStep::Error;
    }
}

void SqliteStatement::Reset()
{
    sqlite3_reset(Handle.get());
    // sqlite3_reset alone would keep the old parameters for the next run.
    sqlite3_clear_bindings(Handle.get());
}

std::string SqliteStatement::ColumnText(int InColumn) const
{
    const auto* Text = reinterpret_cast<const char*>(sqlite3_column_text(Handle.get(), InColumn));
    if (!Text)
        return {};
    // The length is asked after the text, so that it counts the converted UTF-8 bytes. Passing it
    // keeps zero bytes inside a text, while a null column gives an empty string.
    return std::string(Text, static_cast<std::size_t>(sqlite3_column_bytes(Handle.get(), InColumn)));
}

std::int64_t SqliteStatement::ColumnInt(int InColumn) const
{
    return sqlite3_column_int64(Handle.get(), InColumn);
}

std::optional<Engine::Device::PrefValue> SqliteStatement::ColumnValue(int InColumn) const
{
    // The stored type is asked before any read, as reading a column as another type may convert
    // it.
    switch (sqlite3_column_type(Handle.get(), InColumn))
    {
    case SQLITE_INTEGER:
        return Engine::Device::PrefValue(ColumnInt(InColumn));
    case SQLITE_FLOAT:
        return Engine::Device::PrefValue(sqlite3_column_double(Handle.get(), InColumn));
    case SQLITE_TEXT:
        return Engine::Device::PrefValue(ColumnText(InColumn));
    default:
        return std::nullopt;
    }
}

void SqliteConnection::Closer::operator()(sqlite3* InDb) const
{
    // The v2 close accepts null and, with statements still open, puts off the real close until the
    // last one is finalized.
    sqlite3_close_v2(InDb);
}

std::optional<SqliteConnection> SqliteConnection::Open(const std::filesystem::path& InFile, ESqliteOpen InMode,
                                                       std::string& OutError)
{
    // NOMUTEX drops SQLite's own locking, so a connection serves one thread at a time. EXRESCODE
    // turns on extended result codes from the start.
    int Flags = SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    std::string Name = InFile.string();
    switch (InMode)
    {
    case ESqliteOpen::ReadWrite:
        Flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        break;
    case ESqliteOpen::ReadOnly:
        Flags |= SQLITE_OPEN_READONLY;
        break;
    case ESqliteOpen::Immutable:
        Flags |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
        Name = ImmutableAddress(InFile);
        break;
    }
    sqlite3* Raw = nullptr;
    const int Result = sqlite3_open_v2(Name.c_str(), &Raw, Flags, nullptr);
    SqliteConnection Connection(Raw); // owns the handle even when opening failed
    if (Result != SQLITE_OK)
    {
        // SQLite leaves no handle when it cannot allocate one; then only the code can be
        // explained. The text is copied before Connection closes the handle.
        OutError = Raw ? sqlite3_errmsg(Raw) : sqlite3_errstr(Result);
        return std::nullopt;
    }
    return Connection;
}

bool SqliteConnection::Exec(const char* InSql)
{
    return sqlite3_exec(Db.get(), InSql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::optional<SqliteStatement> SqliteConnection::Prepare(std::string_view InSql)
{
    sqlite3_stmt* Raw = nullptr;
    // The length is passed, so the text needs no terminating zero. Only the first statement in it
    // is compiled.
    if (sqlite3_prepare_v2(Db.get(), InSql.data(), static_cast<int>(InSql.size()), &Raw, nullptr) != SQLITE_OK)
    {
        sqlite3_finalize(Raw);
        return std::nullopt;
    }
    return SqliteStatement(Raw);
}

bool SqliteConnection::IsReadOnly() const
{
    return sqlite3_db_readonly(Db.get(), "main") != 0;
}

bool SqliteConnection::InTransaction() const
{
    // Autocommit is off between BEGIN and the end of the transaction. SQLite ends some failed
    // transactions by itself, so callers have to ask before rolling back.
    return sqlite3_get_autocommit(Db.get()) == 0;
}

bool SqliteConnection::LastErrorMeansDamaged() const
{
    // Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
    // 0xff is 11, SQLITE_CORRUPT.
    const int Code = sqlite3_errcode(Db.get()) & 0xff;
    return Code == SQLITE_NOTADB || Code == SQLITE_CORRUPT;
}

std::string SqliteConnection::ErrorText() const
{
    return sqlite3_errmsg(Db.get());
}

bool SqliteConnection::Checkpoint()
{
    return sqlite3_wal_checkpoint_v2(Db.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) == SQLITE_OK;
}

} // namespace Platform
