/*
 * Language selection, table loading, text lookup and time formatting are tested together, because
 * loading a table also sets the unit letters that the formatter uses. The fixture writes small
 * tables to a folder of its own, installs the device language and the catalogue, and only then
 * starts the locale. Loading finishes some frames later, so tests step the world before they look
 * at texts. The last test reads the tables in the assets folder instead.
 */
#include "ContentFolder.h"
#include "FrameworkWorld.h"

#include "engine/assets/Catalogue.h"
#include "engine/core/Files.h"
#include "engine/device/Launch.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "framework/locale/Locale.h"
#include "framework/locale/LocaleData.h"
#include "framework/locale/LocaleText.h"
#include "framework/locale/SaveLoadData.h"
#include "framework/locale/TimerFormat.h"
#include "framework/persistence/Persistence.h"
#include "framework/ui/UIManager.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
#include <set>

namespace
{
using namespace Tamblo;
using Constants::Lang;

constexpr float Frame = 1.0f / 60;
// Covers the odd entries a table may hold: a null, an empty id, a repeated id and a written line
// break. The raw string passes both backslashes to JSON, which turns them into one, so the loaded
// text holds a backslash followed by N. There is no SID_TIME_FORMAT, so the default unit letters
// stay in use with English.
constexpr const char* English =
    R"({"LanguageCode":"en","Data":[{"SID":"SID_HELLO","LString":"Hello"},{"SID":"SID_TWICE","LString":"first"},
        null,{"SID":"","LString":"no id"},{"SID":"SID_TWICE","LString":"second"},
        {"SID":"SID_LINES","LString":"one\\Ntwo"}]})";
// SID_TIME_FORMAT lists the unit letters for days, hours, minutes and seconds, in that order,
// separated by commas.
constexpr const char* Russian = R"({"LanguageCode":"ru","Data":[{"SID":"SID_HELLO","LString":"Привет"},
        {"SID":"SID_TIME_FORMAT","LString":"д,ч,м,с"}]})";

class LocaleTest : public TambloTest::FrameworkWorld
{
protected:
    /// A world whose device speaks InDeviceLanguage, with the given tables (none: the table is missing).
    void Start(const std::string& InDeviceLanguage, std::optional<std::string> InEnglish,
               std::optional<std::string> InRussian)
    {
        // Both tables are listed even when a file is not written, so a missing table means a known
        // key whose file cannot be read.
        Content.Write("catalogue.json", R"({"Locale_en":"en.json","Locale_ru":"ru.json"})");
        if (InEnglish)
            Content.Write("en.json", *InEnglish);
        if (InRussian)
            Content.Write("ru.json", *InRussian);
        Engine::Device::Launch Device;
        Device.Language = InDeviceLanguage;
        W->SetService(std::make_shared<Engine::Device::Launch>(Device));
        Engine::Catalogue::Install(*W, Content.Root);
        Loc = &W->Create("Start").Add<Locale>();
        // Subscribed before Init so that the result cannot be missed.
        Loc->OnInitDone.Add(nullptr, [this](bool bInLoaded) { InitResult = bInLoaded; });
        Loc->Init();
    }
    void Run(int InFrames)
    {
        for (int I = 0; I < InFrames; ++I)
            W->Step(Frame);
    }

    TambloTest::ContentFolder Content;
    Locale* Loc = nullptr;
    // Empty until the init event arrives, which tells "not finished" from "finished without a
    // table".
    std::optional<bool> InitResult;
};

TEST_F(LocaleTest, FirstStartStoresTheDeviceLanguageAndLoadsItsTable)
{
    struct Case
    {
        const char* Device;
        Lang Stored;
        const char* Hello;
    };
    // A device language without a table, such as de, is stored as English.
    for (const Case& C : {Case{"de", Lang::en, "Hello"}, Case{"ru", Lang::ru, "Привет"}, Case{"en", Lang::en, "Hello"}})
    {
        SCOPED_TRACE(C.Device);
        StartFreshInstall();
        Start(C.Device, English, Russian);
        EXPECT_TRUE(Persistence::IsHasSavedLang());
        EXPECT_EQ(Persistence::Lang(), C.Stored);
        // Init stores the language at once, but the shared instance is set only when loading ends,
        // some frames later.
        EXPECT_FALSE(Locale::I);
        Run(2);
        ASSERT_EQ(InitResult, std::optional<bool>(true));
        EXPECT_EQ(Locale::Get(), Loc);
        EXPECT_EQ(Loc->CurrentLanguage, C.Stored);
        EXPECT_EQ(Locale::GetText("SID_HELLO"), C.Hello);
        EXPECT_TRUE(Errors().empty());
    }
}

TEST_F(LocaleTest, AStoredLanguageWinsOverTheDevice)
{
    Persistence::SetLang(Lang::en);
    Start("ru", English, Russian);
    Run(2);
    EXPECT_EQ(Locale::GetText("SID_HELLO"), "Hello");
}

TEST_F(LocaleTest, AMissingOrBrokenRussianTableFallsBackToEnglishAndKeepsTheChoice)
{
    // Three ways to fail: no file, text that is not JSON, and a well-formed table whose
    // LanguageCode is not the requested ru.
    for (const std::optional<std::string>& Bad :
         {std::optional<std::string>(), std::optional<std::string>("{ not json"),
          std::optional<std::string>(R"({"LanguageCode":"de","Data":[]})")})
    {
        SCOPED_TRACE(Bad.value_or("<missing>"));
        StartFreshInstall();
        Lines.clear();
        Start("ru", English, Bad);
        Run(3);
        ASSERT_EQ(InitResult, std::optional<bool>(true));
        EXPECT_EQ(Loc->CurrentLanguage, Lang::en);
        // The fallback changes only the language in use. The stored choice stays ru, so the next
        // start tries the Russian table again.
        EXPECT_EQ(Persistence::Lang(), Lang::ru);
        EXPECT_EQ(Locale::GetText("SID_HELLO"), "Hello");
        const std::vector<std::string> Logged = Errors();
        // Errors logged before the last two may differ with the kind of failure, so the checks
        // count from the end; the size check keeps that index in range.
        ASSERT_GE(Logged.size(), 2u);
        EXPECT_EQ(Logged[Logged.size() - 2], "[ERROR] Can't load Language Data with Lang = ru");
        EXPECT_EQ(Logged.back(), "Can't load locale ru. Try to load English");
    }
}

TEST_F(LocaleTest, WithoutAnyTableIdsAreShownAndInitReportsFalse)
{
    Start("ru", std::nullopt, "[1, 2");
    Run(4);
    ASSERT_EQ(InitResult, std::optional<bool>(false));
    // The instance is available even after a failed init, and lookups then answer with the trimmed
    // id.
    EXPECT_EQ(Locale::Get(), Loc);
    EXPECT_EQ(Locale::GetText(" SID_HELLO "), "SID_HELLO");
    EXPECT_EQ(TimerFormat::OneDigitTime(90), "1m");
}

TEST_F(LocaleTest, LookupsTrimTheIdAndTheFirstOfTwoEntriesWins)
{
    Start("en", English, Russian);
    // Before a table is loaded the id comes back exactly as given; trimming starts once loading is
    // done.
    EXPECT_EQ(Locale::GetText("  SID_HELLO\t"), "  SID_HELLO\t");
    Run(2);
    EXPECT_EQ(Locale::GetText("  SID_HELLO\t"), "Hello");
    EXPECT_EQ(Locale::GetText("SID_TWICE"), "first");
    EXPECT_EQ(Locale::GetText(" SID_UNKNOWN "), "SID_UNKNOWN");
    // The entry with an empty id must not be found, or this would return its text.
    EXPECT_EQ(Locale::GetText(""), "");
    EXPECT_EQ(Locale::GetText("no id"), "no id");
}

TEST_F(LocaleTest, TheTimeFormatNeedsFourPostfixes)
{
    Start("ru", English, Russian);
    Run(2);
    EXPECT_EQ(TimerFormat::OneDigitTime(90), "1м");
    EXPECT_EQ(TimerFormat::LongTime(3725), "01ч 02м 05с");

    const std::vector<std::string> Three{"x", "y", "z"};
    // A list without exactly four units is refused and the previous letters stay, here the Russian
    // ones. The letters are shared state outside the locale object, so a new world has to reset
    // them.
    TimerFormat::SetTimePostfixes(Three);
    EXPECT_EQ(TimerFormat::OneDigitTime(90), "1м");

    StartWorld();
    EXPECT_EQ(TimerFormat::OneDigitTime(90), "1m") << "a new world starts from the default postfixes";
}

TEST(TimerFormatTest, Texts)
{
    struct Case
    {
        double Seconds;
        const char* OneDigit;
        const char* ZeroesFree;
        const char* Short;
        const char* Long;
        const char* Plain;
    };
    // OneDigitTime shows the largest unit in use and cuts off the rest, so 127 s is 2m. The short
    // forms show two neighbouring units, never below minutes and seconds. LongTime starts at
    // hours, and days appear only when there are any. For example, 93784 = 86400 + 2 * 3600 + 3 *
    // 60 + 4, which is 1 day, 2 hours, 3 minutes and 4 seconds.
    const Case Cases[] = {
        {59, "59s", "0m 59s", "00m 59s", "00h 00m 59s", "00:59"},
        {127, "2m", "2m 7s", "02m 07s", "00h 02m 07s", "02:07"},
        {3725, "1h", "1h 2m", "01h 02m", "01h 02m 05s", "01:02:05"},
        {3 * 3600 + 20 * 60, "3h", "3h 20m", "03h 20m", "03h 20m 00s", "03:20:00"},
        {18180, "5h", "5h 3m", "05h 03m", "05h 03m 00s", "05:03:00"},
        {86400 + 5 * 3600, "1d", "1d 5h", "01d 05h", "01d 05h 00m 00s", "01:05:00:00"},
        {93784, "1d", "1d 2h", "01d 02h", "01d 02h 03m 04s", "01:02:03:04"},
        {0, "0s", "0m 0s", "00m 00s", "00h 00m 00s", "00:00"},
    };
    for (const Case& C : Cases)
    {
        SCOPED_TRACE(C.Seconds);
        EXPECT_EQ(TimerFormat::OneDigitTime(C.Seconds), C.OneDigit);
        EXPECT_EQ(TimerFormat::ShortTime_ZeroesFree(C.Seconds), C.ZeroesFree);
        EXPECT_EQ(TimerFormat::ShortTime(C.Seconds), C.Short);
        EXPECT_EQ(TimerFormat::LongTime(C.Seconds), C.Long);
        EXPECT_EQ(TimerFormat::TimeWithoutLocale(C.Seconds), C.Plain);
    }
    // Units passed in apply to that call, in the order days, hours, minutes, seconds.
    const std::vector<std::string> Units{"D", "H", "M", "S"};
    EXPECT_EQ(TimerFormat::LongTime(Engine::TimeSpan::FromSeconds(3725), Units), "01H 02M 05S");
    EXPECT_EQ(TimerFormat::ShortTime(Engine::TimeSpan::FromSeconds(3725), Units), "01H 02M");
}

TEST_F(LocaleTest, LocaleTextTranslatesItsLabelOnceTheLanguageIsKnown)
{
    Start("en", English, Russian);
    Engine::Object& Early = W->Create("Early");
    Early.Add<Engine::Label>().Text = "SID_HELLO";
    Early.Add<LocaleText>();
    // The component starts while the table is still loading. It keeps the label's text as its id
    // and blanks the label, which stays blank until UpdateText is called below.
    Run(2);
    EXPECT_EQ(Early.Find<Engine::Label>()->Text, "") << "started before the language was known, so no id shows";
    EXPECT_EQ(Early.Find<LocaleText>()->Sid, "SID_HELLO");

    Engine::Object& Late = W->Create("Late");
    Late.Add<Engine::Label>().Text = " SID_LINES ";
    Late.Add<LocaleText>().bCheckForNewline = true;
    Run(1);
    EXPECT_EQ(Late.Find<Engine::Label>()->Text, "one\ntwo");
    EXPECT_EQ(Late.Find<LocaleText>()->Sid, " SID_LINES ");

    Engine::Object& Shown = W->Create("Shown");
    // Kept inactive while it is put together, so the component starts only in SetActive(true),
    // when the newline flag is already set. No frame runs before the check.
    Shown.SetActive(false);
    Shown.Add<Engine::Label>().Text = " SID_LINES ";
    Shown.Add<LocaleText>().bCheckForNewline = true;
    Shown.SetActive(true);
    EXPECT_EQ(Shown.Find<Engine::Label>()->Text, "one\ntwo") << "shown in the middle of a frame, with its lines";

    Early.Find<LocaleText>()->UpdateText(*Loc);
    EXPECT_EQ(Early.Find<Engine::Label>()->Text, "Hello");

    // The given text is shown without looking up the id, but the newline flag still applies to it.
    Late.Find<LocaleText>()->SetText("as given\\N", "SID_HELLO");
    EXPECT_EQ(Late.Find<Engine::Label>()->Text, "as given\n");
}

TEST_F(LocaleTest, ChangingTheLanguageRefreshesTheMainCanvasAndStoresIt)
{
    Start("en", English, Russian);
    Engine::Object& Screen = W->Create("Screen");
    Screen.Tags.emplace_back(UIManager::MainCanvasTag);
    Screen.Add<Engine::Canvas>();
    UIManager::I();
    Run(2);
    Engine::Object& Hidden = W->Create("Hidden", &Screen);
    Hidden.Add<Engine::Label>().Text = "SID_HELLO";
    Hidden.Add<LocaleText>();
    Run(1);
    EXPECT_EQ(Hidden.Find<Engine::Label>()->Text, "Hello");
    // An inactive object under the main canvas must be refreshed too, or it would show the old
    // language when it appears again.
    Hidden.SetActive(false);
    int Changes = 0;
    Loc->OnLanguageChangedEvent.Add(nullptr, [&Changes] { ++Changes; });

    Loc->ChangeLanguage(Lang::ru);
    Run(2);
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Loc->CurrentLanguage, Lang::ru);
    EXPECT_EQ(Persistence::Lang(), Lang::ru);
    EXPECT_EQ(Hidden.Find<Engine::Label>()->Text, "Привет");
    EXPECT_EQ(TimerFormat::OneDigitTime(5), "5с");

    // An empty file is not valid JSON, so switching back fails although English loaded earlier:
    // the table is read again at each change. Event, label and stored language stay as they were.
    Content.Write("en.json", "");
    Loc->ChangeLanguage(Lang::en);
    Run(2);
    EXPECT_EQ(Changes, 1) << "a table that does not load changes nothing";
    EXPECT_EQ(Persistence::Lang(), Lang::ru);
}

TEST(ShippedLocaleTest, BothTablesParseAndHoldTheSameIds)
{
    const std::filesystem::path Assets = std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "assets";
    std::set<std::string> Ids[2];
    const char* Names[2] = {"en", "ru"};
    for (int L = 0; L < 2; ++L)
    {
        SCOPED_TRACE(Names[L]);
        const std::string Text =
            Engine::ReadWholeFile(Assets / "locales" / (std::string("Locale_") + Names[L] + ".json")).value_or("");
        LocaleData Table;
        ASSERT_EQ(Engine::FromJsonText(Text, Table), std::nullopt);
        EXPECT_EQ(Table.LanguageCode, Names[L]);
        for (const std::optional<LocaleEntry>& Entry : Table.Data)
        {
            ASSERT_TRUE(Entry);
            EXPECT_FALSE(Entry->LString.empty()) << Entry->SID;
            EXPECT_TRUE(Ids[L].insert(Entry->SID).second) << "twice: " << Entry->SID;
        }
    }
    // Comparing the sets finds an id missing from either table, and lets the next check look at
    // one of them only.
    EXPECT_EQ(Ids[0], Ids[1]);
    EXPECT_TRUE(Ids[0].contains("SID_TIME_FORMAT"));
    std::ifstream Catalogue(Assets / "catalogue.json");
    const nlohmann::json Listed = nlohmann::json::parse(Catalogue);
    EXPECT_EQ(Listed.at("Locale_en"), "locales/Locale_en.json");
    EXPECT_EQ(Listed.at("Locale_ru"), "locales/Locale_ru.json");
}

} // namespace
