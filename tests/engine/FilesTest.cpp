#include "engine/core/Files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace
{
using namespace Engine;

TEST(FilesTest, AWholeFileIsReadByteForByteWhateverItsSize)
{
    const std::filesystem::path Folder =
        std::filesystem::temp_directory_path() / ("kelvarn-files-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(Folder);
    // Empty, under a block, exactly a block, and several blocks and a bit, with every byte value in it.
    for (const std::size_t Size : {0u, 5u, 16384u, 70001u})
    {
        std::string Written(Size, '\0');
        for (std::size_t I = 0; I < Size; ++I)
            Written[I] = static_cast<char>(I * 131 % 256);
        const std::filesystem::path File = Folder / ("file-" + std::to_string(Size));
        std::ofstream(File, std::ios::binary) << Written;
        EXPECT_EQ(ReadWholeFile(File), Written) << Size << " bytes";
    }
    EXPECT_EQ(ReadWholeFile(Folder / "missing"), std::nullopt);
    std::filesystem::remove_all(Folder);
}

} // namespace
