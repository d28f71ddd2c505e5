/*
 * Chooses the game's data folder and guards it against a second copy of the game. Resolve only
 * works out a path and creates nothing. TryLock makes the missing folders, opens the folder and
 * locks that descriptor, which the object keeps until its destructor closes it.
 */
#include "platform/desktop/DataFolder.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Platform
{
namespace
{
namespace fs = std::filesystem;

std::optional<std::string> Environment(const char* InName)
{
    const char* Value = std::getenv(InName);
    return Value ? std::optional<std::string>(Value) : std::nullopt;
}

std::optional<std::string> AccountHome()
{
    // Entry's strings point into this buffer, so the home path is copied out before it goes. An
    // account that is not found leaves Found null although the call returns 0.
    std::vector<char> Buffer(16384);
    passwd Entry{};
    passwd* Found = nullptr;
    if (getpwuid_r(getuid(), &Entry, Buffer.data(), Buffer.size(), &Found) != 0 || !Found || !Found->pw_dir)
        return std::nullopt;
    return std::string(Found->pw_dir);
}

bool IsUsableBase(const std::optional<std::string>& InValue)
{
    return InValue && !InValue->empty() && fs::path(*InValue).is_absolute();
}

/// Makes each missing folder of the path, private to the user as the desktop's conventions ask.
std::optional<std::string> MakeFolders(const fs::path& InPath)
{
    std::error_code Ec;
    if (fs::is_directory(InPath, Ec))
        return std::nullopt;
    // symlink_status does not follow links, so a link that leads nowhere is reported here as well.
    // A link to a folder has already passed the check above.
    if (fs::exists(fs::symlink_status(InPath, Ec)))
        return std::string("it is not a folder");
    // Parents come first; the recursion ends at an existing folder, at the root, or where a
    // relative path has no parent left.
    if (InPath.has_parent_path() && InPath.parent_path() != InPath)
        if (std::optional<std::string> Error = MakeFolders(InPath.parent_path()))
            return Error;
    // EEXIST is accepted because another process may have made the folder since the check. Folders
    // that already exist keep their permissions.
    if (mkdir(InPath.c_str(), 0700) != 0 && errno != EEXIST)
        return std::string(std::strerror(errno));
    return std::nullopt;
}
} // namespace

std::optional<fs::path> DataFolder::Resolve(const std::optional<std::string>& InGiven,
                                            const std::optional<std::string>& InXdgDataHome,
                                            const std::optional<std::string>& InHome)
{
    if (InGiven && !InGiven->empty())
    {
        std::error_code Ec;
        fs::path Absolute = fs::absolute(*InGiven, Ec);
        return (Ec ? fs::path(*InGiven) : std::move(Absolute)).lexically_normal();
    }
    // A relative value such as "data" is skipped; with a home of /home/u the result is then
    // /home/u/.local/share/kelvarn.
    if (IsUsableBase(InXdgDataHome))
        return (fs::path(*InXdgDataHome) / "kelvarn").lexically_normal();
    if (IsUsableBase(InHome))
        return (fs::path(*InHome) / ".local" / "share" / "kelvarn").lexically_normal();
    return std::nullopt;
}

std::optional<fs::path> DataFolder::Resolve(const std::optional<std::string>& InGiven)
{
    std::optional<std::string> Home = Environment("HOME");
    if (!IsUsableBase(Home))
        Home = AccountHome();
    return Resolve(InGiven, Environment("XDG_DATA_HOME"), Home);
}

DataFolder::DataFolder(fs::path InPath) : Folder(std::move(InPath))
{
}

DataFolder::~DataFolder()
{
    if (LockFd >= 0)
        close(LockFd); // releases the lock
}

std::optional<std::string> DataFolder::TryLock()
{
    if (LockFd >= 0)
        return std::nullopt;
    if (std::optional<std::string> Error = MakeFolders(Folder))
        return fmt::format("The data folder {} cannot be made: {}.", Folder.string(), *Error);
    // O_CLOEXEC keeps the descriptor, and the lock with it, out of programs started by exec.
    const int Fd = open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (Fd < 0)
        return fmt::format("The data folder {} cannot be opened: {}.", Folder.string(), std::strerror(errno));
    if (flock(Fd, LOCK_EX | LOCK_NB) != 0)
    {
        // Saved first, since close may change errno.
        const int Error = errno;
        close(Fd);
        if (Error == EWOULDBLOCK)
            return fmt::format("Kelvarn is already running with the data folder {}.", Folder.string());
        return fmt::format("The data folder {} cannot be locked: {}.", Folder.string(), std::strerror(Error));
    }
    LockFd = Fd;
    return std::nullopt;
}

} // namespace Platform
