#include "framework/locale/Locale.h"

#include "engine/async/Scheduler.h"
#include "engine/core/Log.h"
#include "engine/device/Launch.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "framework/locale/LocaleText.h"
#include "framework/locale/SaveLoadData.h"
#include "framework/locale/TimerFormat.h"
#include "framework/persistence/Persistence.h"
#include "framework/ui/UIManager.h"

#include <fmt/format.h>

#include <vector>

namespace Tamblo
{
namespace
{
constexpr std::string_view TimeFormatSid = "SID_TIME_FORMAT";
constexpr std::string_view Spaces = " \t\n\r\f\v";

std::string_view Trim(std::string_view InText)
{
    // With two leading spaces and a line break after it, "SID_OK" has First 2 and last index 7, so
    // 7 - 2 + 1 = 6 characters remain. Text of nothing but spaces ends at the check below, before
    // that sum could use npos.
    const std::size_t First = InText.find_first_not_of(Spaces);
    if (First == std::string_view::npos)
        return {};
    return InText.substr(First, InText.find_last_not_of(Spaces) - First + 1);
}

// Always gives at least one part: "d,h,m,s" gives four, an empty text gives one empty part. Spaces
// around a comma are kept.
std::vector<std::string> SplitAtCommas(const std::string& InText)
{
    std::vector<std::string> Parts;
    std::size_t Start = 0;
    while (true)
    {
        const std::size_t Comma = InText.find(',', Start);
        Parts.push_back(InText.substr(Start, Comma == std::string::npos ? std::string::npos : Comma - Start));
        if (Comma == std::string::npos)
            return Parts;
        Start = Comma + 1;
    }
}
} // namespace

void Locale::Init()
{
    Running = InitRoutine();
}

std::string Locale::GetText(std::string_view InSID)
{
    const Locale* Live = I.Get();
    return Live ? Live->Get(InSID) : std::string(InSID);
}

std::string Locale::Get(std::string_view InSID) const
{
    if (InSID.empty())
        return {};
    std::string Id(Trim(InSID));
    if (Dictionary)
        if (auto It = Dictionary->find(Id); It != Dictionary->end())
            return It->second;
    return Id;
}

Locale* Locale::Get()
{
    return I.Get();
}

void Locale::ChangeLanguage(Constants::Lang InNewLanguage)
{
    Running = LanguageChangeRoutine(InNewLanguage);
}

void Locale::SetTimePostfixes()
{
    // Without a table entry the lookup gives the id itself, which has no comma and so makes one
    // part; TimerFormat ignores fewer than four and keeps the postfixes it has.
    const std::vector<std::string> Parts = SplitAtCommas(Get(TimeFormatSid));
    TimerFormat::SetTimePostfixes(Parts);
}

void Locale::OnDestroy()
{
    // Destroying another Locale must not unset the one in use.
    if (I.Get() == this)
        I = {};
}

Constants::Lang Locale::DeviceLanguage() const
{
    const auto* Device = GetWorld().Service<Engine::Device::Launch>();
    return Device && Device->Language == "ru" ? Constants::Lang::ru : Constants::Lang::en;
}

Engine::Routine Locale::InitRoutine()
{
    // Stored before it is read back, so the next line has a language on the first run too.
    if (!Persistence::IsHasSavedLang())
        Persistence::SetLang(DeviceLanguage());
    CurrentLanguage = Persistence::Lang();

    LocaleData Table = co_await LoadLocale(std::string(LanguageName(CurrentLanguage)));
    // The fallback does not touch the stored language, so the next Init tries the player's choice
    // again. If English fails as well, CurrentLanguage keeps that choice and the ids are shown.
    if (Table.LanguageCode.empty() && CurrentLanguage != Constants::Lang::en)
    {
        Engine::Log::Error(fmt::format("Can't load locale {}. Try to load English", LanguageName(CurrentLanguage)));
        Table = co_await LoadLocale(std::string(LanguageName(Constants::Lang::en)));
        if (!Table.LanguageCode.empty())
            CurrentLanguage = Constants::Lang::en;
    }
    const bool bLoaded = !Table.LanguageCode.empty();
    if (bLoaded)
        Apply(Table);

    // Set before OnInitDone is raised, so that its listeners can already use GetText.
    I = Engine::Ref<Locale>(this);
    SetTimePostfixes();
    OnInitDone.Raise(bLoaded);
}

Engine::Routine Locale::LanguageChangeRoutine(Constants::Lang InNewLanguage)
{
    const LocaleData Table = co_await LoadLocale(std::string(LanguageName(InNewLanguage)));
    // Leaves before anything has changed, and without raising the event.
    if (Table.LanguageCode.empty())
        co_return;
    // Apply comes first because it sets CurrentLanguage, the value stored on the next line.
    Apply(Table);
    Persistence::SetLang(CurrentLanguage);

    // Without a manager or a main canvas there is nothing to refresh here, but the change still
    // counts and the event is raised.
    if (UIManager::Exist())
        if (Engine::Canvas* Main = UIManager::I().MainCanvas())
        {
            std::vector<LocaleText*> Texts;
            Main->Owner().FindAllInChildren<LocaleText>(Texts, true);
            for (LocaleText* Text : Texts)
                Text->UpdateText(*this);
        }
    // Done before the event, so that listeners formatting durations get the new units.
    SetTimePostfixes();
    OnLanguageChangedEvent.Raise();
}

Engine::Task<LocaleData> Locale::LoadLocale(std::string InName)
{
    co_await Engine::NextFrame();
    std::optional<LocaleData> Read = SaveLoadData::LoadObjectFromJSONRes<LocaleData>("Locale_" + InName);
    // A table that names no language of the game is as unusable as one that does not parse.
    if (Read && !LanguageFromName(Read->LanguageCode))
        Read.reset();
    // A missing resource, broken JSON and an unknown language all end here, so a table that is
    // returned normally has a LanguageCode that is never empty.
    if (!Read)
    {
        Engine::Log::Error("[ERROR] Can't load Language Data with Lang = " + InName);
        co_return LocaleData{};
    }
    co_return std::move(*Read);
}

void Locale::Apply(const LocaleData& InTable)
{
    if (!InTable.Data.empty())
    {
        // Built aside and then moved in whole, so no text of the previous language remains. Null
        // entries and empty ids are skipped, and of two entries with the same SID the first wins.
        std::unordered_map<std::string, std::string> Made;
        for (const std::optional<LocaleEntry>& Entry : InTable.Data)
            if (Entry && !Entry->SID.empty())
                Made.try_emplace(Entry->SID, Entry->LString);
        Dictionary = std::move(Made);
    }
    CurrentLanguage = LanguageFromName(InTable.LanguageCode).value_or(CurrentLanguage);
}

} // namespace Tamblo
