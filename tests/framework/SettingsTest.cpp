/*
 * Checks how Settings gathers named texts from JSON files and literals. Later loads are laid over
 * earlier ones, so a test reads a base first and then a file that replaces, adds or fails. The
 * fixture writes scratch files to the temporary directory and deletes them after the test.
 */
#include "FrameworkWorld.h"

#include <fstream>

namespace
{
using namespace Tamblo;
using TambloTest::FrameworkWorld;

class SettingsTest : public FrameworkWorld
{
protected:
    std::filesystem::path WriteFile(const char* InName, const std::string& InText)
    {
        const std::filesystem::path Path = std::filesystem::path(::testing::TempDir()) / InName;
        // The unnamed stream closes at the end of this statement, so the file is complete on disk
        // before its path is handed to Load.
        std::ofstream(Path, std::ios::binary) << InText;
        Written.push_back(Path);
        return Path;
    }
    void TearDown() override
    {
        for (const auto& Path : Written)
            std::filesystem::remove(Path);
        FrameworkWorld::TearDown();
    }
    std::vector<std::filesystem::path> Written;
};

TEST_F(SettingsTest, ALaterFileReplacesTheMembersItHas)
{
    Settings Read;
    ASSERT_TRUE(Read.Load(TambloTest::FixturePath("settings.json")));
    EXPECT_EQ(Read.GetString("ApplicationId"), "test.app");
    EXPECT_EQ(Read.GetString("Volume"), std::nullopt) << "only texts are held";
    EXPECT_EQ(Read.GetString("Nothing"), std::nullopt);

    ASSERT_TRUE(Read.Load(WriteFile("override.json", R"({"ApplicationId":"other.app","Token":"t"})"), true));
    EXPECT_EQ(Read.GetString("ApplicationId"), "other.app");
    EXPECT_EQ(Read.GetString("Token"), "t");
    // Only the first file has this member, so its survival shows that a load merges rather than
    // starting afresh.
    EXPECT_EQ(Read.GetString("RecordKeyPart"), "pLush&Br1ck");
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SettingsTest, MissingAndBrokenFilesChangeNothing)
{
    Settings Read;
    ASSERT_TRUE(Read.LoadText(R"({"A":"1"})", "test"));
    EXPECT_TRUE(Read.Load(std::filesystem::path(::testing::TempDir()) / "absent.json", true));
    EXPECT_TRUE(Errors().empty()) << "an optional file may be missing";
    EXPECT_FALSE(Read.Load(std::filesystem::path(::testing::TempDir()) / "absent.json"));
    EXPECT_FALSE(Read.Load(WriteFile("broken.json", R"({"A":"2",)")));
    // The optional flag forgives absence alone: a file that exists but holds a list still fails.
    EXPECT_FALSE(Read.Load(WriteFile("list.json", R"(["A"])"), true));
    EXPECT_EQ(Read.LastFault(), "The settings in " +
                                    (std::filesystem::path(::testing::TempDir()) / "list.json").string() +
                                    " are not a JSON object");
    // broken.json gives A as 2 before it breaks off, yet 1 stays: nothing is taken from a
    // half-read file.
    EXPECT_EQ(Read.GetString("A"), "1");
    EXPECT_EQ(Read.SourceOf("A"), "test");
    EXPECT_EQ(Errors().size(), 3u);
}

TEST_F(SettingsTest, TheShippedSettingsHoldTheRecordKeyPart)
{
    Settings Shipped;
    ASSERT_TRUE(Shipped.Load(std::filesystem::path(__FILE__).parent_path() / "../../assets/settings.json"));
    const std::optional<std::string> Part = Shipped.GetString(Settings::RecordKeyPart);
    ASSERT_TRUE(Part.has_value());
    EXPECT_EQ(*Part, "pLush&Br1ck") << "records written with another value cannot be read";
    for (const char* Name : {"TermsAndPrivacyUrl", "StorePageUrl", "ApplicationId", "SocialProfileUrl"})
        EXPECT_TRUE(Shipped.GetString(Name).has_value()) << Name;
}

} // namespace
