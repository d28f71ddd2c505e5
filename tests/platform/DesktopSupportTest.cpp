// The desktop's small helpers: the command line, the user's language, where the assets and the font are.

#include "app/AppOptions.h"
#include "platform/desktop/AssetFolder.h"
#include "platform/desktop/SdlFontRasterizer.h"
#include "platform/desktop/SystemLanguage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{
namespace fs = std::filesystem;

TEST(AppOptions, WindowSizesAreWholeSidesInReason)
{
    struct Case
    {
        const char* Text;
        std::optional<glm::ivec2> Size;
    };
    // 64 and 16384 pass while 63 does not. "540x96O" ends in the letter O, which a parser that
    // stopped at the first non-digit would read as 96, and 99999999999 does not fit a 32-bit int,
    // so it must be refused and not wrapped.
    for (const Case& C : {Case{"540x960", glm::ivec2(540, 960)}, Case{"64x16384", glm::ivec2(64, 16384)},
                          Case{"540X960", std::nullopt}, Case{"540x", std::nullopt}, Case{"x960", std::nullopt},
                          Case{"63x960", std::nullopt}, Case{"540x96O", std::nullopt}, Case{"-540x960", std::nullopt},
                          Case{"540x960x2", std::nullopt}, Case{"99999999999x960", std::nullopt}})
        EXPECT_EQ(KelvarnApp::ParseWindowSize(C.Text), C.Size) << C.Text;
}

TEST(AppOptions, TheCommandLineGivesOptionsOrAnExit)
{
    const KelvarnApp::ParsedOptions Full =
        KelvarnApp::ParseOptions({"--data-dir", "/tmp/k", "--seed", "42", "--window", "360x640"}, "1.0");
    ASSERT_TRUE(Full.Options);
    EXPECT_EQ(Full.Options->DataDir, "/tmp/k");
    EXPECT_EQ(Full.Options->Seed, 42u);
    EXPECT_EQ(Full.Options->Window, glm::ivec2(360, 640));

    // An option left out stays empty, so the program can tell an absent seed from a seed of 0.
    const KelvarnApp::ParsedOptions None = KelvarnApp::ParseOptions({}, "1.0");
    ASSERT_TRUE(None.Options);
    EXPECT_FALSE(None.Options->DataDir || None.Options->Seed || None.Options->Window);

    // An unknown option, a negative number, a word for a number, a malformed size and a stray
    // word: all five give no options and a non-zero exit code.
    for (const std::vector<std::string>& Bad : std::vector<std::vector<std::string>>{
             {"--colour"}, {"--seed", "-3"}, {"--seed", "many"}, {"--window", "big"}, {"stray"}})
    {
        const KelvarnApp::ParsedOptions Parsed = KelvarnApp::ParseOptions(Bad, "1.0");
        EXPECT_FALSE(Parsed.Options) << Bad[0];
        EXPECT_NE(Parsed.ExitCode, 0) << Bad[0];
    }
    // Capturing has to start before the call, since ParseOptions itself prints the version. Empty
    // Options with exit code 0 means the program is done, not that it failed.
    testing::internal::CaptureStdout();
    const KelvarnApp::ParsedOptions Version = KelvarnApp::ParseOptions({"--version"}, "1.2.3");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "kelvarn 1.2.3\n");
    EXPECT_FALSE(Version.Options);
    EXPECT_EQ(Version.ExitCode, 0);
}

TEST(SystemLanguage, ALocaleNamesItsLanguage)
{
    struct Case
    {
        const char* Locale;
        const char* Language;
    };
    // The language is the part before "_", "-" or ".", in lower case, so "DE" gives "de". "C",
    // "POSIX" and "x" name no language and give an empty string, as does an empty locale.
    for (const Case& C :
         {Case{"ru_RU.UTF-8", "ru"}, Case{"en_GB", "en"}, Case{"pt-BR", "pt"}, Case{"DE", "de"}, Case{"fil_PH", "fil"},
          Case{"C", ""}, Case{"C.UTF-8", ""}, Case{"POSIX", ""}, Case{"", ""}, Case{"x", ""}})
        EXPECT_EQ(Platform::LanguageOfLocale(C.Locale), C.Language) << C.Locale;
    EXPECT_FALSE(Platform::SystemLanguage().empty());
}

TEST(AssetFolder, IsFoundBesideABuildOrAnInstall)
{
    const fs::path Root = fs::path(::testing::TempDir()) / "kelvarn-layout";
    // Clears what an earlier run left, as an old assets folder could change what a lookup finds.
    fs::remove_all(Root);
    fs::create_directories(Root / "repo/build/release/bin");
    fs::create_directories(Root / "repo/assets");
    fs::create_directories(Root / "usr/bin");
    fs::create_directories(Root / "usr/share/kelvarn/assets");
    fs::create_directories(Root / "empty/bin");
    // A build finds its assets three levels above its bin folder, an install in the share folder
    // beside its bin folder.
    EXPECT_EQ(Platform::FindAssetFolder((Root / "repo/build/release/bin/").string()),
              fs::weakly_canonical(Root / "repo/assets").string());
    EXPECT_EQ(Platform::FindAssetFolder((Root / "usr/bin/").string()),
              fs::weakly_canonical(Root / "usr/share/kelvarn/assets").string());
    EXPECT_FALSE(Platform::FindAssetFolder((Root / "empty/bin/").string()));
    EXPECT_FALSE(Platform::FindAssetFolder(""));
    EXPECT_FALSE(Platform::ProgramFolder().empty());
}

TEST(FontFile, TheSettingWinsWhenItNamesAFile)
{
    const std::string Mine = ::testing::TempDir() + "/kelvarn-font.ttf";
    // The stream is a temporary, closed at the end of the statement, so the file is complete when
    // it is looked up. Its existence is what counts: the text inside is no font.
    std::ofstream(Mine) << "not really a font";
    EXPECT_EQ(Platform::FindFontFile(Mine), Mine);
    const std::optional<std::string> Usual = Platform::FindFontFile();
    ASSERT_TRUE(Usual) << "Manrope ExtraBold comes with fonts-manrope";
    EXPECT_NE(Usual->find("Manrope-ExtraBold.ttf"), std::string::npos);
    EXPECT_EQ(Platform::FindFontFile(::testing::TempDir() + "/kelvarn-no-font.ttf"), Usual);
}

} // namespace
