// Saves that cannot be trusted: a damaged prefs.db, records with wrong types, nulls, huge or negative numbers,
// unknown ids, squads off the board, on a lock or on one cell, and a lost key part. Each time the game starts,
// comes to the board with the pilot's invariants holding for ten seconds, says in its log what was wrong,
// and destroys nothing that it could not read.

#include "tools/pilot/Pilot.h"

#include "engine/core/Log.h"
#include "framework/core/Settings.h"
#include "framework/persistence/XOREncryption.h"
#include "game/flow/profile/UserController.h"
#include "game/flow/state/TheGameMode.h"
#include "platform/desktop/SqlitePreferenceStore.h"
#include "platform/headless/HeadlessClock.h"
#include "tests/platform/TempFolder.h"
#include "tools/pilot/GameView.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>

namespace
{
namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* InstallKey = "0f8fad5b-d9cb-469f-a165-70867728950e";

/// The record key part that the shipped settings hold.
std::string FixedKeyPart()
{
    Tamblo::Settings Shipped;
    Shipped.Load(fs::path(KELVARN_SOURCE_DIR) / "assets" / "settings.json");
    return Shipped.GetString(Tamblo::Settings::RecordKeyPart).value_or("");
}

json Squad(const char* InId, int InLevel, int InX, int InY)
{
    return {{"UID", InId}, {"Level", InLevel}, {"XPos", InX}, {"YPos", InY}, {"Units", json::array()}};
}

json Stack(const char* InKind, const char* InId, json InAmount)
{
    return {{"Type", InKind}, {"UID", InId}, {"Amount", std::move(InAmount)}, {"MaxAmount", 0}};
}

json Cell(int InX, int InY)
{
    return {{"x", InX}, {"y", InY}, {"magnitude", 0.0}};
}

/// A player a few fights in, as the game writes one.
json GoodPlayer()
{
    return {{"teamId", 2},
            {"Items", {{"Data", {{"Resource", {{"SOFT", Stack("Resource", "SOFT", 900)}}}}}}},
            {"Entries", {Squad("FE_ONE", 1, 2, 1), Squad("FE_TWO", 0, 1, 1), Squad("FE_ONE", 0, 3, 2)}},
            {"EntryCostCounter", 4},
            {"CurrentLevel", 3},
            {"LockedGridCells", {Cell(2, 3), Cell(1, 3), Cell(3, 3), Cell(2, 4)}},
            {"LockedCellsAmount", 4}};
}

/// What is in prefs.db before the start: plain values and records by key.
struct Saved
{
    std::map<std::string, Engine::Device::PrefValue> Values = {{"AV020XMAS", std::string(InstallKey)},
                                                               {"UserAcceptTerms", std::int64_t{1}}};
    json Player = GoodPlayer();
    /// The file as written, to damage it afterwards.
    std::function<void(const fs::path&)> Damage;
};

struct BadSave
{
    const char* Name;
    std::function<void(Saved&)> Spoil;
    /// A part of the log line (an error or a warning) that says what was wrong.
    const char* Said;
    /// Whether that line is an error, which the pilot would otherwise count as a failure.
    bool bError;
    /// What is kept of what could not be read: a file in the data folder whose name starts so, or the record as
    /// written under that key or kept aside under it.
    const char* Kept;
};

void PrintTo(const BadSave& InCase, std::ostream* OutStream)
{
    *OutStream << InCase.Name;
}

void WriteBytes(const fs::path& InFile, std::size_t InOffset, const std::string& InBytes)
{
    std::fstream File(InFile, std::ios::binary | std::ios::in | std::ios::out);
    File.seekp(static_cast<std::streamoff>(InOffset));
    File.write(InBytes.data(), static_cast<std::streamsize>(InBytes.size()));
}

const BadSave Cases[] = {
    {"a truncated prefs.db", [](Saved& S) { S.Damage = [](const fs::path& F) { fs::resize_file(F, 1500); }; },
     "moved aside", true, "prefs.db.damaged-"},
    {"a bit-flipped prefs.db",
     [](Saved& S) { S.Damage = [](const fs::path& F) { WriteBytes(F, 100, "\xff\x13\x77\x00"); }; }, "moved aside",
     true, "prefs.db.damaged-"},
    {"a foreign prefs.db", [](Saved& S) { S.Damage = [](const fs::path& F) { WriteBytes(F, 0, "PK\x03\x04 zip"); }; },
     "moved aside", true, "prefs.db.damaged-"},
    {"a level that is a text", [](Saved& S) { S.Player["CurrentLevel"] = "five"; }, "UserDataSave", true,
     "UserDataSave_cr"},
    {"nulls",
     [](Saved& S)
     {
         S.Player["Items"] = nullptr;
         S.Player["LockedGridCells"] = nullptr;
         S.Player["Entries"].push_back(nullptr);
     },
     "null", false, ""},
    {"huge numbers",
     [](Saved& S)
     {
         S.Player["CurrentLevel"] = 2147483647;
         S.Player["EntryCostCounter"] = 2147483647;
         S.Player["Items"]["Data"]["Resource"]["SOFT"]["Amount"] = 2147483647;
         S.Player["Entries"][0]["Level"] = 99999;
         S.Player["Entries"][1]["XPos"] = 2147483647;
     },
     "the nearest the catalogue has", false, ""},
    {"numbers past an int", [](Saved& S) { S.Player["CurrentLevel"] = 1e12; }, "UserDataSave", true, "UserDataSave_cr"},
    {"negative numbers",
     [](Saved& S)
     {
         S.Player["CurrentLevel"] = -7;
         S.Player["EntryCostCounter"] = -3;
         S.Player["teamId"] = -1;
         S.Player["Items"]["Data"]["Resource"]["SOFT"]["Amount"] = -500;
         S.Player["Entries"][0]["Level"] = -2;
     },
     "The saved player's", false, ""},
    {"unknown ids",
     [](Saved& S)
     {
         S.Player["Entries"].push_back(Squad("FE_NINE", 2, 0, 0));
         S.Player["Items"]["Data"]["Gem"] = {{"RUBY", Stack("Gem", "RUBY", 5)}};
         S.Player["Entries"][1]["Units"] = {Stack("Unit", "U_NOPE", 1)};
     },
     "not in the catalogue", false, ""},
    {"squads off the board",
     [](Saved& S)
     {
         S.Player["Entries"][0]["XPos"] = 9;
         S.Player["Entries"][1]["YPos"] = -1;
     },
     "stands on", false, ""},
    {"a squad on a lock", [](Saved& S) { S.Player["Entries"][0]["YPos"] = 3; }, "stands on", false, ""},
    {"squads on one cell",
     [](Saved& S)
     {
         for (json& Each : S.Player["Entries"])
         {
             Each["XPos"] = 2;
             Each["YPos"] = 1;
         }
     },
     "stands on", false, ""},
    {"a lost key part", [](Saved& S) { S.Values.erase("AV020XMAS"); }, "UserDataSave", true, "UserDataSave_cr"},
};

class BadSavesTest : public ::testing::TestWithParam<BadSave>
{
protected:
    void SetUp() override
    {
        Sink = Engine::Log::AddSink(
            [this](const Engine::LogLine& InLine)
            {
                if (InLine.Level != Engine::ELogLevel::Info)
                    Said.push_back(InLine.Text);
            });
    }
    void TearDown() override { Engine::Log::RemoveSink(Sink); }

    fs::path Data() const { return Folder.Path() / "data"; }

    void Write(const Saved& InSaved)
    {
        fs::create_directories(Data());
        Platform::HeadlessClock Clock;
        {
            Platform::SqlitePreferenceStore Store(Data(), Clock);
            std::vector<Engine::Device::PrefChange> Changes;
            for (const auto& [Key, Value] : InSaved.Values)
                Changes.push_back({Key, Value});
            Changes.push_back({"UserDataSave_cr",
                               Tamblo::XOREncryption::Encrypt(InSaved.Player.dump(), InstallKey + FixedKeyPart())});
            ASSERT_TRUE(Store.Commit(Changes));
            Store.Sync();
        }
        if (InSaved.Damage)
            InSaved.Damage(Data() / Platform::SqlitePreferenceStore::FileName);
    }

    /// Whether the data folder keeps what could not be read: a file whose name starts with InKept, or an entry of
    /// prefs.db so named, or kept aside under that name, that holds InText.
    bool Keeps(const std::string& InKept, const std::string& InText)
    {
        for (const fs::directory_entry& Each : fs::directory_iterator(Data()))
            if (Each.path().filename().string().starts_with(InKept))
                return true;
        Platform::HeadlessClock Clock;
        Platform::SqlitePreferenceStore Store(Data(), Clock);
        for (const auto& [Key, Value] : Store.LoadAll())
            if (Key.starts_with(InKept) && std::holds_alternative<std::string>(Value) &&
                std::get<std::string>(Value) == InText)
                return true;
        return false;
    }

    Testing::TempFolder Folder;
    std::vector<std::string> Said;
    int Sink = 0;
};

TEST_P(BadSavesTest, TheGameStartsIsPlayedSaysWhatWasWrongAndKeepsWhatItCouldNotRead)
{
    const BadSave& Case = GetParam();
    Saved Stored;
    Case.Spoil(Stored);
    Write(Stored);

    KelvarnPilot::PilotSettings Settings;
    Settings.Seed = 5;
    Settings.DataDir = Data().string();
    if (Case.bError)
        Settings.ExpectedErrors.push_back(Case.Said);
    {
        std::string Error;
        std::unique_ptr<KelvarnPilot::Pilot> Run = KelvarnPilot::Pilot::Start(Settings, Error);
        ASSERT_TRUE(Run) << Error;
        // To the board, through the terms if a lost store shows them again.
        const auto Press = [&Run](const char* InName)
        {
            std::string NotShown;
            const std::optional<glm::vec2> At =
                Run->Locate({KelvarnPilot::Target::EKind::Named, {}, {}, InName}, NotShown);
            return At && Run->Tap(*At);
        };
        const auto Until = [&Run](KelvarnPilot::EGameState InState, const std::function<void()>& InMeanwhile)
        {
            for (int Frame = 0; Frame < 60 * 60 && !Run->Failure(); Frame += 30)
            {
                if (KelvarnPilot::CurrentState(Run->World()) == InState)
                    return true;
                InMeanwhile();
                Run->Run(30);
            }
            return false;
        };
        EXPECT_TRUE(Until(KelvarnPilot::EGameState::Merge, [&] { Press("AcceptTerms"); }));
        EXPECT_TRUE(Run->Run(600));
        ASSERT_FALSE(Run->Failure()) << Run->Failure()->Line();
        const Kelvarn::UserController* User = Kelvarn::TheGameMode::I().User();
        ASSERT_TRUE(User);
        EXPECT_GE(User->CurrentLevelIndex(), 1);
        EXPECT_GE(User->EntryCostCounter(), 0);
        EXPECT_FALSE(User->Entries().empty());
    }
    if (*Case.Said)
    {
        EXPECT_TRUE(std::any_of(Said.begin(), Said.end(),
                                [&Case](const std::string& InLine)
                                { return InLine.find(Case.Said) != std::string::npos; }))
            << "the log says nothing of " << Case.Said;
    }
    if (*Case.Kept)
    {
        EXPECT_TRUE(Keeps(Case.Kept, Tamblo::XOREncryption::Encrypt(Stored.Player.dump(), InstallKey + FixedKeyPart())))
            << Case.Kept;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BadSavesTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<BadSave>& InInfo)
                         {
                             std::string Name;
                             for (const char* C = InInfo.param.Name; *C; ++C)
                                 if (std::isalnum(static_cast<unsigned char>(*C)))
                                     Name += Name.empty() || C[-1] != ' ' ? *C : static_cast<char>(std::toupper(*C));
                             return Name;
                         });

} // namespace
