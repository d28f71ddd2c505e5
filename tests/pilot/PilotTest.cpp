// The pilot on the real game: its failures, its pause, and the program run on a script from end to end.

#include "tools/pilot/Pilot.h"

#include "framework/locale/Locale.h"
#include "game/flow/config/Configs.h"
#include "game/flow/config/ConsumablesConfig.h"
#include "game/flow/profile/UserController.h"
#include "game/flow/state/TheGameMode.h"
#include "tools/pilot/PlayMode.h"

#include "engine/core/Log.h"
#include "platform/desktop/PngFile.h"
#include "tests/platform/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

namespace
{
namespace fs = std::filesystem;
using KelvarnPilot::Pilot;

class PilotTest : public ::testing::Test
{
protected:
    std::unique_ptr<Pilot> StartPilot(std::optional<std::string> InLanguage = std::nullopt)
    {
        KelvarnPilot::PilotSettings Settings;
        Settings.Seed = 42;
        Settings.DataDir = (Folder.Path() / "data").string();
        Settings.Language = std::move(InLanguage);
        std::string Error;
        std::unique_ptr<Pilot> Made = Pilot::Start(Settings, Error);
        EXPECT_TRUE(Made) << Error;
        return Made;
    }

    Testing::TempFolder Folder;
};

TEST_F(PilotTest, ABrokenCheckFailsTheRunAtItsFrameWithTheSeed)
{
    std::unique_ptr<Pilot> Run = StartPilot();
    ASSERT_TRUE(Run);
    int Calls = 0;
    Run->AddCheck("the count",
                  [&Calls](const Engine::World& InWorld) -> std::optional<std::string>
                  {
                      ++Calls;
                      if (InWorld.Time().Frame < 3)
                          return std::nullopt;
                      return "it went below zero";
                  });
    EXPECT_FALSE(Run->Run(10));
    ASSERT_TRUE(Run->Failure());
    // The pilot starts on the first frame, before the check was added: frames 2 and 3 were checked.
    EXPECT_EQ(Calls, 2);
    EXPECT_EQ(Run->Failure()->Frame, 3u);
    EXPECT_EQ(Run->Failure()->Line(), "kelvarn-pilot: seed 42, frame 3: the count is broken: it went below zero");
    EXPECT_FALSE(Run->Run(1)) << "a failed run stays failed";
    EXPECT_EQ(Run->FrameNumber(), 3u);
}

TEST_F(PilotTest, AnErrorInTheLogFailsTheRun)
{
    std::unique_ptr<Pilot> Run = StartPilot();
    ASSERT_TRUE(Run);
    EXPECT_TRUE(Run->Run(2));
    Engine::Log::Warning("a warning is no failure");
    EXPECT_TRUE(Run->Run(1));
    Engine::Log::Error("the squad has no cell");
    EXPECT_FALSE(Run->Run(1));
    ASSERT_TRUE(Run->Failure());
    EXPECT_EQ(Run->Failure()->Frame, 4u);
    EXPECT_NE(Run->Failure()->What.find("the squad has no cell"), std::string::npos);
}

TEST_F(PilotTest, APausedGameStandsStillAndItsStoreIsSynced)
{
    std::unique_ptr<Pilot> Run = StartPilot();
    ASSERT_TRUE(Run);
    ASSERT_TRUE(Run->Run(5));
    ASSERT_TRUE(Run->Pause());
    ASSERT_TRUE(Run->Run(30));
    EXPECT_EQ(Run->FrameNumber(), 6u);
    ASSERT_TRUE(Run->Resume());
    EXPECT_EQ(Run->FrameNumber(), 7u);
    Run.reset();
    const std::string Text = Testing::ReadBytes(Folder.Path() / "data" / "kelvarn.log");
    EXPECT_NE(Text.find("Paused"), std::string::npos);
    EXPECT_NE(Text.find("Resumed"), std::string::npos);
}

/// The language asked for wins over the one saved in the data folder, as a player's own change of it does; a run
/// that asks for none keeps the saved one.
TEST_F(PilotTest, TheLanguageAskedForWinsOverTheSavedOne)
{
    const auto LanguageOfARun = [this](std::optional<std::string> InLanguage)
    {
        std::unique_ptr<Pilot> Run = StartPilot(std::move(InLanguage));
        EXPECT_TRUE(Run && Run->Run(5));
        return Tamblo::Locale::I ? Tamblo::Locale::I->CurrentLanguage : Tamblo::Constants::Lang::NUM;
    };
    EXPECT_EQ(LanguageOfARun("ru"), Tamblo::Constants::Lang::ru);
    EXPECT_EQ(LanguageOfARun("en"), Tamblo::Constants::Lang::en);
    EXPECT_EQ(LanguageOfARun(std::nullopt), Tamblo::Constants::Lang::en);
    EXPECT_EQ(LanguageOfARun("ru"), Tamblo::Constants::Lang::ru);
    EXPECT_EQ(LanguageOfARun(std::nullopt), Tamblo::Constants::Lang::ru);
}

/// A new player accepts the terms on the first frame; the loading bar then fills and the game's scene opens.
TEST_F(PilotTest, AcceptingTheTermsLeadsFromTheLoadingScreenIntoTheGame)
{
    std::unique_ptr<Pilot> Run = StartPilot();
    ASSERT_TRUE(Run);
    EXPECT_EQ(Run->World().SceneName(), "Loading");
    std::string Error;
    const std::optional<KelvarnPilot::Target> Named = KelvarnPilot::ParseTarget("AcceptTerms");
    ASSERT_TRUE(Named);
    const std::optional<glm::vec2> Accept = Run->Locate(*Named, Error);
    ASSERT_TRUE(Accept) << Error;
    ASSERT_TRUE(Run->Tap(*Accept));
    ASSERT_TRUE(Run->Run(static_cast<int>(3.0f / Pilot::FrameSeconds)));
    EXPECT_EQ(Run->World().SceneName(), "Game");
}

/// Once the consumables unlock, play drags them from the bar onto the field, and each use takes one from the
/// inventory.
TEST_F(PilotTest, PlayUsesTheConsumablesOnceTheyUnlock)
{
    std::unique_ptr<Pilot> Run = StartPilot();
    ASSERT_TRUE(Run);
    std::ostringstream Out;
    std::ostringstream Err;
    KelvarnPilot::PlayOptions Options;
    ASSERT_EQ(KelvarnPilot::RunPlay(*Run, Options, Out, Err), 0) << Err.str();
    // The configuration is the game's once the first level is won.
    Options.Levels = Kelvarn::Configs::I().Consumables->UnlockLevel - 1;
    ASSERT_EQ(KelvarnPilot::RunPlay(*Run, Options, Out, Err), 0) << Err.str();
    const auto Held = [] { return Kelvarn::TheGameMode::I().User()->GetItem("Consumable", "EXPLOSION")->Amount; };
    const int Before = Held();
    Options.Levels += 2;
    ASSERT_EQ(KelvarnPilot::RunPlay(*Run, Options, Out, Err), 0) << Err.str();
    EXPECT_LT(Held(), Before) << Out.str();
}

/// Minimising schedules the reminders and restoring cancels them, as a phone's pause and resume do.
TEST_F(PilotTest, PausingAndResumingReachTheReminders)
{
    std::unique_ptr<Pilot> Run = StartPilot();
    ASSERT_TRUE(Run);
    std::string Error;
    const std::optional<glm::vec2> Accept = Run->Locate(*KelvarnPilot::ParseTarget("AcceptTerms"), Error);
    ASSERT_TRUE(Accept) << Error;
    ASSERT_TRUE(Run->Tap(*Accept));
    ASSERT_TRUE(Run->Run(static_cast<int>(3.0f / Pilot::FrameSeconds)));
    const auto Pending = [this]
    {
        std::ifstream File(Folder.Path() / "data" / "notifications.json");
        return nlohmann::json::parse(File)["pending"].size();
    };
    ASSERT_TRUE(Run->Pause());
    EXPECT_EQ(Pending(), 4u) << "days 1, 2, 3 and 7";
    ASSERT_TRUE(Run->Resume());
    EXPECT_EQ(Pending(), 0u);
}

/// Keys and tokens from the settings never reach the log file, whoever writes them.
TEST_F(PilotTest, TheLogHidesTheSettingsSecrets)
{
    fs::create_directories(Folder.Path() / "data");
    std::ofstream(Folder.Path() / "data" / "settings.json") << R"({"GameServerToken": "tok-0451-secret"})";
    {
        std::unique_ptr<Pilot> Run = StartPilot();
        ASSERT_TRUE(Run);
        Engine::Log::Info("sent tok-0451-secret with pLush&Br1ck");
    }
    const std::string Text = Testing::ReadBytes(Folder.Path() / "data" / "kelvarn.log");
    EXPECT_NE(Text.find("sent [hidden] with [hidden]"), std::string::npos) << Text;
    EXPECT_EQ(Text.find("tok-0451"), std::string::npos);
    EXPECT_EQ(Text.find("Br1ck"), std::string::npos);
}

struct ProgramRun
{
    int ExitCode = -1;
    std::vector<std::string> Out;
    std::string Err;
};

class PilotProgramTest : public ::testing::Test
{
protected:
    ProgramRun RunScript(const std::string& InScript) { return RunPilot("--seed 9 script", InScript); }

    /// How many lines of the data folder's log hold InText.
    int Logged(std::string_view InText) const
    {
        std::ifstream Log(Folder.Path() / "data" / "kelvarn.log");
        int Found = 0;
        for (std::string Line; std::getline(Log, Line);)
            Found += Line.find(InText) != std::string::npos ? 1 : 0;
        return Found;
    }

    /// The program on the test's data folder, with InArguments after the common options and InInput on its
    /// standard input.
    ProgramRun RunPilot(const std::string& InArguments, const std::string& InInput = "",
                        const std::string& InDataFolder = "data")
    {
        const fs::path Script = Folder.Path() / "script.txt";
        std::ofstream(Script) << InInput;
        const fs::path ErrFile = Folder.Path() / "err.txt";
        const std::string Command = fmt::format(
            "SDL_VIDEODRIVER=offscreen '{}' --window 360x640 --data-dir '{}' {} <'{}' 2>'{}'", KELVARN_PILOT,
            (Folder.Path() / InDataFolder).string(), InArguments, Script.string(), ErrFile.string());
        ProgramRun Made;
        FILE* Pipe = popen(Command.c_str(), "r");
        if (!Pipe)
            return Made;
        std::string Line;
        for (int C; (C = std::fgetc(Pipe)) != EOF;)
        {
            if (C != '\n')
            {
                Line.push_back(static_cast<char>(C));
                continue;
            }
            Made.Out.push_back(Line);
            Line.clear();
        }
        const int Status = pclose(Pipe);
        Made.ExitCode = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
        Made.Err = Testing::ReadBytes(ErrFile);
        return Made;
    }

    Testing::TempFolder Folder;
};

/// Waits, taps the scene, dumps and takes a picture, as a player's session would go.
TEST_F(PilotProgramTest, AScriptTapsDumpsAndTakesAPicture)
{
    const fs::path Picture = Folder.Path() / "shot.png";
    const ProgramRun Run =
        RunScript(fmt::format("wait 0.5\ntap 180,320\ndrag 60,320 300,330\n\ndump\nshot {}\n", Picture.string()));
    ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
    EXPECT_EQ(Run.Err, "");
    ASSERT_EQ(Run.Out.size(), 1u);
    const nlohmann::json Dump = nlohmann::json::parse(Run.Out[0]);
    EXPECT_EQ(Dump["state"], "NONE");
    EXPECT_TRUE(Dump["labels"].is_array());
    EXPECT_TRUE(Dump["controls"].is_array());
    for (const nlohmann::json& Control : Dump["controls"])
        EXPECT_TRUE(Control.contains("name") && Control["rect"].size() == 4 && Control["enabled"].is_boolean());

    int Width = 0;
    int Height = 0;
    const std::vector<std::uint8_t> Pixels = Platform::ReadPngFile(Picture.string(), Width, Height);
    ASSERT_EQ(Width, 360);
    ASSERT_EQ(Height, 640);
    std::set<std::uint32_t> Colours;
    for (std::size_t I = 0; I + 3 < Pixels.size(); I += 4)
        Colours.insert(Pixels[I] << 16 | Pixels[I + 1] << 8 | Pixels[I + 2]);
    EXPECT_GT(Colours.size(), 100u) << "the picture is flat";
}

TEST_F(PilotProgramTest, RefusedLinesAreNamedAndTheScriptGoesOn)
{
    const ProgramRun Run = RunScript("tap cell:2,1\nhop\ntap Fight\ndump\n");
    EXPECT_EQ(Run.ExitCode, 2) << Run.Err;
    EXPECT_NE(Run.Err.find("line 1: the board is not in play"), std::string::npos) << Run.Err;
    EXPECT_NE(Run.Err.find("line 2: \"hop\" is not a command"), std::string::npos) << Run.Err;
    EXPECT_NE(Run.Err.find("line 3: nothing called \"Fight\""), std::string::npos) << Run.Err;
    EXPECT_EQ(Run.Out.size(), 1u) << "the dump after the refused lines still runs";
}

} // namespace

/// A new player's first minutes on the board, and the next start: what was bought, merged, swapped and
/// unlocked is where it was left. Every frame of both runs also passes the pilot's invariants.
TEST_F(PilotProgramTest, ABoardPlayedFromAnEmptyFolderIsFoundAgainAtTheNextStart)
{
    // In the tutorial's order: two purchases, then the merge, whose squad the player meets for the first time; its
    // panel is answered.
    const ProgramRun First = RunScript("tap AcceptTerms\nwait 4\n"
                                       "tap BuySquad\nwait 1\ntap BuySquad\nwait 1\n"
                                       "drag cell:2,2 cell:2,1\nwait 2\ntap NewUnitOk\nwait 1\ndump\n");
    ASSERT_EQ(First.ExitCode, 0) << First.Err;
    ASSERT_EQ(First.Out.size(), 1u);
    const nlohmann::json Played = nlohmann::json::parse(First.Out[0]);
    EXPECT_EQ(Played["state"], "MERGE");

    const ProgramRun Second = RunScript("wait 4\ndump\n");
    ASSERT_EQ(Second.ExitCode, 0) << Second.Err;
    ASSERT_EQ(Second.Out.size(), 1u);
    const nlohmann::json Found = nlohmann::json::parse(Second.Out[0]);
    // The merged squad's badge reads 2, the other one's 1; the prices and the balance went on from the purchases.
    EXPECT_EQ(Found["labels"], Played["labels"]);
    const auto Labels = Found["labels"].get<std::vector<std::string>>();
    EXPECT_THAT(Labels, ::testing::IsSupersetOf({"1", "2", "0"}));
}

namespace
{
/// The fights that a play run printed, each checked to be one whole line of the promised fields.
std::vector<nlohmann::json> Fights(const ProgramRun& InRun)
{
    std::vector<nlohmann::json> Read;
    for (const std::string& Line : InRun.Out)
    {
        nlohmann::json Fight = nlohmann::json::parse(Line);
        std::vector<std::string> Keys;
        for (const auto& [Key, Value] : Fight.items())
            Keys.push_back(Key);
        EXPECT_THAT(Keys, ::testing::UnorderedElementsAre("level", "result", "seconds", "player_units", "enemy_units",
                                                          "reward", "bought"))
            << Line;
        EXPECT_THAT(Fight["result"].get<std::string>(), ::testing::AnyOf("WIN", "LOSE")) << Line;
        EXPECT_GT(Fight["seconds"].get<float>(), 0.0f) << Line;
        EXPECT_GE(Fight["player_units"].get<int>(), 1) << Line;
        EXPECT_GE(Fight["enemy_units"].get<int>(), 1) << Line;
        EXPECT_GT(Fight["reward"].get<int>(), 0) << Line;
        EXPECT_GE(Fight["bought"].get<int>(), 0) << Line;
        Read.push_back(std::move(Fight));
    }
    return Read;
}
} // namespace

/// From an empty folder to level 2 won, through the pointer alone: each fight is printed once its result is
/// saved, the levels go up one win at a time, and the same seed plays the same game again.
TEST_F(PilotProgramTest, PlayWinsItsLevelsFromAnEmptyFolderAndASeedPlaysTheSameTwice)
{
    const ProgramRun First = RunPilot("--seed 5 play --levels 2");
    ASSERT_EQ(First.ExitCode, 0) << First.Err;
    EXPECT_EQ(First.Err, "");
    const std::vector<nlohmann::json> Played = Fights(First);
    ASSERT_FALSE(Played.empty());
    int Level = 1;
    for (const nlohmann::json& Fight : Played)
    {
        EXPECT_EQ(Fight["level"], Level) << Fight;
        Level += Fight["result"] == "WIN" ? 1 : 0;
    }
    EXPECT_EQ(Played.back()["level"], 2);
    EXPECT_EQ(Played.back()["result"], "WIN");
    EXPECT_GE(Played.front()["bought"].get<int>(), 1) << "a new player's coins buy a squad before the first fight";

    const ProgramRun Again = RunPilot("--seed 5 play --levels 2", "", "again");
    ASSERT_EQ(Again.ExitCode, 0) << Again.Err;
    EXPECT_EQ(Again.Out, First.Out);
}

/// Play goes on from what is saved: a level already won asks for nothing, the next one starts where the last
/// run stopped. With advertisements the offers are taken, and pictures of every fight are written.
TEST_F(PilotProgramTest, PlayGoesOnFromWhatIsSavedAndTakesTheOffersAndPictures)
{
    ASSERT_EQ(RunPilot("--seed 3 play --levels 1").ExitCode, 0);
    const ProgramRun Won = RunPilot("--seed 3 play --levels 1");
    ASSERT_EQ(Won.ExitCode, 0) << Won.Err;
    EXPECT_TRUE(Won.Out.empty()) << "level 1 is won already";

    const fs::path Pictures = Folder.Path() / "shots";
    const ProgramRun Next =
        RunPilot(fmt::format("--seed 3 play --levels 2 --ads always --shots '{}'", Pictures.string()));
    ASSERT_EQ(Next.ExitCode, 0) << Next.Err;
    const std::vector<nlohmann::json> Played = Fights(Next);
    ASSERT_FALSE(Played.empty());
    EXPECT_EQ(Played.front()["level"], 2);
    for (const char* Moment : {"start", "result"})
    {
        int Width = 0;
        int Height = 0;
        Platform::ReadPngFile((Pictures / fmt::format("fight-001-{}.png", Moment)).string(), Width, Height);
        EXPECT_EQ(Width, 360) << Moment;
        EXPECT_EQ(Height, 640) << Moment;
    }
    std::ifstream Analytics(Folder.Path() / "data" / "analytics.jsonl");
    int Watched = 0;
    for (std::string Line; std::getline(Analytics, Line);)
    {
        const nlohmann::json Event = nlohmann::json::parse(Line);
        Watched += Event["event"] == "video_ads_watch" && Event["params"]["ad_type"] == "rewarded" ? 1 : 0;
    }
    EXPECT_GE(Watched, 1) << "an offer was watched to its end";
    EXPECT_EQ(Logged("Do nothing?"), 0) << "no offer was skipped";
}
