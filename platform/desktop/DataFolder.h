#pragma once
// The folder that holds everything the game keeps: the store, the log, analytics, notifications and the
// settings that override the shipped ones. One copy of the game uses it at a time: TryLock takes an exclusive
// lock on the folder itself, held until the DataFolder goes, and released by the system however the process
// ends. Take it before anything opens a file in the folder; a copy that fails to take it must touch nothing.

#include <filesystem>
#include <optional>
#include <string>

namespace Platform
{

class DataFolder
{
public:
    /// The folder to use: InGiven (--data-dir) when there is one, else $XDG_DATA_HOME/kelvarn, else
    /// $HOME/.local/share/kelvarn. Relative and empty environment values are ignored; none when nothing is left.
    static std::optional<std::filesystem::path> Resolve(const std::optional<std::string>& InGiven,
                                                        const std::optional<std::string>& InXdgDataHome,
                                                        const std::optional<std::string>& InHome);
    /// The same, from this process's environment and the user's home in the account database.
    static std::optional<std::filesystem::path> Resolve(const std::optional<std::string>& InGiven);

    explicit DataFolder(std::filesystem::path InPath);
    ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    /// Creates the folder when it is missing (private to the user) and locks it. None on success, else one
    /// line to print before exiting. Does nothing once the lock is held.
    std::optional<std::string> TryLock();
    bool IsLocked() const { return LockFd >= 0; }

    const std::filesystem::path& Path() const { return Folder; }
    /// A file in the folder.
    std::filesystem::path File(std::string_view InName) const { return Folder / InName; }

private:
    std::filesystem::path Folder;
    int LockFd = -1;
};

} // namespace Platform
