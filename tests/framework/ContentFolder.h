#pragma once
// A content folder of the test's own, written file by file before the catalogue reads it, and removed after.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace TambloTest
{

class ContentFolder
{
public:
    ContentFolder()
    {
        const auto* Info = ::testing::UnitTest::GetInstance()->current_test_info();
        Root = std::filesystem::temp_directory_path() / (std::string("kelvarn-") + Info->test_suite_name() + "-" +
                                                         Info->name() + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(Root);
        std::filesystem::create_directories(Root);
    }
    ~ContentFolder() { std::filesystem::remove_all(Root); }
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    void Write(const std::string& InName, const std::string& InText) const
    {
        std::ofstream(Root / InName, std::ios::binary) << InText;
    }

    std::filesystem::path Root;
};

} // namespace TambloTest
