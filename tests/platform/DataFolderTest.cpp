/*
 * Checks how the data folder is chosen, made and locked, using real folders on disk. Resolve picks
 * a path from the values it is given; TryLock then makes the folder if need be and takes the lock,
 * returning nothing on success and a message otherwise. A DataFolder holds its lock until it is
 * destroyed, which is why the second-copy test leans on a scope.
 */
#include "platform/desktop/DataFolder.h"

#include "TempFolder.h"
#include "platform/desktop/FileLogSink.h"
#include "platform/desktop/SqlitePreferenceStore.h"
#include "platform/headless/HeadlessClock.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
namespace fs = std::filesystem;
using Platform::DataFolder;

TEST(DataFolderTest, ResolvesTheGivenFolderThenTheDesktopsOwn)
{
    using Opt = std::optional<std::string>;
    struct Case
    {
        Opt Given, XdgDataHome, Home;
        std::optional<fs::path> Expected;
    };
    // An empty value counts as not given, so "" falls through to "/xdg/". A relative given folder
    // is taken from the current one, but a relative XdgDataHome or Home is ignored:
    // "relative/data" leads on to the home folder, and "not/absolute" leaves nothing to return.
    const Case Cases[] = {
        {"/games/kelvarn", "/xdg", "/home/ann", fs::path("/games/kelvarn")},
        {"save", "/xdg", "/home/ann", fs::current_path() / "save"},
        {std::nullopt, "/xdg", "/home/ann", fs::path("/xdg/kelvarn")},
        {"", "/xdg/", "/home/ann", fs::path("/xdg/kelvarn")},
        {std::nullopt, "", "/home/ann", fs::path("/home/ann/.local/share/kelvarn")},
        {std::nullopt, "relative/data", "/home/ann", fs::path("/home/ann/.local/share/kelvarn")},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {std::nullopt, std::nullopt, "not/absolute", std::nullopt},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(DataFolder::Resolve(C.Given, C.XdgDataHome, C.Home), C.Expected)
            << C.Given.value_or("-") << " " << C.XdgDataHome.value_or("-") << " " << C.Home.value_or("-");
}

TEST(DataFolderTest, MakesAMissingFolderPrivateAndLocksIt)
{
    Testing::TempFolder Dir;
    DataFolder Folder(Dir.Path() / "share" / "kelvarn");
    EXPECT_EQ(Folder.TryLock(), std::nullopt);
    EXPECT_TRUE(Folder.IsLocked());
    struct stat Info
    {
    };
    ASSERT_EQ(stat(Folder.Path().c_str(), &Info), 0);
    EXPECT_TRUE(S_ISDIR(Info.st_mode));
    // The mask drops the file type bits; 0700 leaves access to the owner alone.
    EXPECT_EQ(Info.st_mode & 0777, 0700u);
    EXPECT_EQ(Folder.File("prefs.db"), Dir.Path() / "share" / "kelvarn" / "prefs.db");
}

TEST(DataFolderTest, ASecondCopyIsRefusedAndTouchesNothing)
{
    Testing::TempFolder Dir;
    Platform::HeadlessClock Clock;
    {
        // Declared before Store and Sink, so the lock is released after both are destroyed.
        DataFolder First(Dir.Path());
        ASSERT_EQ(First.TryLock(), std::nullopt);
        Platform::SqlitePreferenceStore Store(First.Path(), Clock);
        Platform::FileLogSink Sink(First.Path(), Clock);
        // Taken once the store and the log exist, so a name the second copy adds or removes shows
        // up as a difference.
        const std::set<std::string> Before = Dir.Names();

        DataFolder Second(Dir.Path());
        const std::optional<std::string> Refusal = Second.TryLock();
        ASSERT_TRUE(Refusal);
        EXPECT_EQ(*Refusal, "Kelvarn is already running with the data folder " + Dir.Path().string() + ".");
        EXPECT_FALSE(Second.IsLocked());
        EXPECT_EQ(Dir.Names(), Before);
    }
    DataFolder Later(Dir.Path());
    EXPECT_EQ(Later.TryLock(), std::nullopt) << "the lock goes with the copy that held it";
}

TEST(DataFolderTest, AFileInTheWayIsAClearError)
{
    Testing::TempFolder Dir;
    Testing::WriteBytes(Dir.File("kelvarn"), "x");
    DataFolder Folder(Dir.File("kelvarn"));
    const std::optional<std::string> Error = Folder.TryLock();
    ASSERT_TRUE(Error);
    EXPECT_EQ(*Error, "The data folder " + Dir.File("kelvarn").string() + " cannot be made: it is not a folder.");
}

} // namespace
