#pragma once
// Helpers for tests on real files: a fresh folder per test, a capture of the log, and a scope in which file
// permissions hold even when the tests run as the superuser, who could otherwise write anywhere.

#include "LogCapture.h"
#include "engine/core/Files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <sys/fsuid.h>
#include <unistd.h>
#include <vector>

namespace Testing
{
namespace fs = std::filesystem;

class TempFolder
{
public:
    TempFolder()
    {
        std::string Template = (fs::temp_directory_path() / "kelvarn-test-XXXXXX").string();
        if (!mkdtemp(Template.data()))
            throw std::runtime_error("no temporary folder");
        Root = Template;
    }
    ~TempFolder()
    {
        std::error_code Ec;
        fs::permissions(Root, fs::perms::owner_all, fs::perm_options::add, Ec);
        for (const fs::directory_entry& E : fs::recursive_directory_iterator(Root, Ec))
            fs::permissions(E.path(), fs::perms::owner_all, fs::perm_options::add, Ec);
        fs::remove_all(Root, Ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const fs::path& Path() const { return Root; }
    fs::path File(const std::string& InName) const { return Root / InName; }

    /// The names of the entries in the folder.
    std::set<std::string> Names() const
    {
        std::set<std::string> Found;
        for (const fs::directory_entry& E : fs::directory_iterator(Root))
            Found.insert(E.path().filename().string());
        return Found;
    }

private:
    fs::path Root;
};

inline std::string ReadBytes(const fs::path& InFile)
{
    return Engine::ReadWholeFile(InFile).value_or(std::string());
}

inline void WriteBytes(const fs::path& InFile, const std::string& InBytes)
{
    std::ofstream Out(InFile, std::ios::binary | std::ios::trunc);
    Out << InBytes;
}

/// Within its scope this thread reaches files as an ordinary user does; the folder is handed to that user.
class AsOrdinaryUser
{
public:
    static constexpr unsigned Nobody = 65534;

    explicit AsOrdinaryUser(const fs::path& InFolder)
    {
        if (geteuid() != 0)
            return;
        bSwitched = true;
        EXPECT_EQ(chown(InFolder.c_str(), Nobody, Nobody), 0);
        for (const fs::directory_entry& E : fs::recursive_directory_iterator(InFolder))
            EXPECT_EQ(chown(E.path().c_str(), Nobody, Nobody), 0);
        setfsgid(Nobody);
        setfsuid(Nobody);
    }
    ~AsOrdinaryUser()
    {
        if (!bSwitched)
            return;
        setfsuid(0);
        setfsgid(0);
    }
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

private:
    bool bSwitched = false;
};

} // namespace Testing
