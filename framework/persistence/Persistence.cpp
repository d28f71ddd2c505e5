/*
 * Keeps the game's records, settings and visit statistics in the preference store, which is looked
 * up anew at each use. Records pass through two untyped helpers: the templates in the header
 * supply the JSON text and a parser, and the helpers handle keys, enciphering and legacy entries.
 * Visit counting and the first-run test share the last-active entry, so writing that time affects
 * both. Without a store, reads fall back to defaults and writes do nothing.
 */
#include "framework/persistence/Persistence.h"

#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Preferences.h"
#include "engine/scene/World.h"
#include "framework/core/Settings.h"
#include "framework/persistence/Guid.h"
#include "framework/persistence/XOREncryption.h"

#include <algorithm>

namespace Tamblo
{

/// The visit table: counted visits per hour of the day, local time.
struct VisitedTimesWrapper
{
    // Reading JSON can replace this with a list of another length, so code that indexes it checks
    // the size first.
    std::vector<int> VisitedTimes = std::vector<int>(HoursPerDay, 0);

    static constexpr int HoursPerDay = 24;
    static void Describe(Engine::Fields<VisitedTimesWrapper>& InFields)
    {
        InFields.Add("visitedTimes", &VisitedTimesWrapper::VisitedTimes);
    }
};

namespace
{
constexpr std::string_view VibrationKey = "VibrOnOff";
constexpr std::string_view SoundsKey = "SFXOnOff";
constexpr std::string_view MusicKey = "BGMusicOnOff";
constexpr int UnknownBusiestHour = 11;
constexpr double MinutesBetweenVisits = 30.0;

using RecordParser = std::function<std::optional<std::string>(std::string_view)>;

// Logs an error and gives null when there is no world or no store, so callers need only test the
// pointer.
Engine::Preferences* Store()
{
    const Engine::World* W = Engine::World::Current();
    Engine::Preferences* Prefs = W ? W->Service<Engine::Preferences>() : nullptr;
    if (!Prefs)
        Engine::Log::Error("There is no preference store.");
    return Prefs;
}

std::string Joined(std::string_view InKey, std::string_view InSuffix)
{
    std::string Key(InKey);
    Key += InSuffix;
    return Key;
}

void LogUnreadable(std::string_view InKey, std::string_view InMessage)
{
    Engine::Log::Error(fmt::format("Unable to read the record {}: {}", InKey, InMessage));
}

/// Deciphers a stored record with InKey and hands its text to InParse; the failure's message, or none.
std::optional<std::string> ReadEnciphered(std::string_view InStored, std::string_view InKey,
                                          const RecordParser& InParse)
{
    const std::optional<std::string> Text = XOREncryption::Decrypt(InStored, InKey);
    if (!Text)
        return std::string("the stored text is not Base64");
    return InParse(*Text);
}

/// Keeps the text under InEntryKey aside, under its key + "_unreadable", when InRead fails on it.
void KeepIfUnreadable(Engine::Preferences& InPrefs, std::string_view InEntryKey, const RecordParser& InRead)
{
    // InRead gives a failure message, so an empty result means the text is readable and need not
    // be kept. The kept copy has one fixed key: a later unreadable text replaces an earlier one.
    const std::optional<std::string> Stored = InPrefs.GetText(InEntryKey);
    if (!Stored || Stored->empty() || !InRead(*Stored))
        return;
    InPrefs.SetString(Joined(InEntryKey, Persistence::UnreadableSuffix), *Stored);
}

std::optional<VisitedTimesWrapper> ReadVisitTable(const Engine::Preferences& InPrefs)
{
    const std::string Text = InPrefs.GetString(Constants::UserPrefKeys::VisitedTime);
    if (Text.empty())
        return std::nullopt;
    VisitedTimesWrapper Table;
    // FromJsonText gives a value on failure, so a true test here means the table could not be
    // read.
    if (Engine::FromJsonText(Text, Table))
        return std::nullopt;
    return Table;
}
} // namespace

// A legacy entry decides the result alone: when it is present but fails to parse, the enciphered
// entry is not tried. False covers both a missing record and an unreadable one, and the caller
// then uses its default.
bool Persistence::ReadRecord(std::string_view InKey, const Parser& InParse)
{
    Engine::Preferences* Prefs = Store();
    if (!Prefs)
        return false;
    const std::string Legacy = Prefs->GetString(InKey);
    if (!Legacy.empty())
    {
        const std::optional<std::string> Failure = InParse(Legacy);
        if (Failure)
            LogUnreadable(InKey, *Failure);
        return !Failure;
    }
    const std::string Stored = Prefs->GetString(Joined(InKey, RecordSuffix));
    // Leaves before the key is asked for, so looking up a record that was never saved neither
    // creates an install key nor logs an unreadable record.
    if (Stored.empty())
        return false;
    const std::optional<std::string> Key = CryptoKey();
    if (!Key)
        return false;
    const std::optional<std::string> Failure = ReadEnciphered(Stored, *Key, InParse);
    if (Failure)
        LogUnreadable(InKey, *Failure);
    return !Failure;
}

// The steps that can give up, from the empty text to the enciphering, come before the first change
// to a record entry, so a save that stops there leaves the old record as it was. InProbe only
// tests whether the text about to be replaced can still be read.
void Persistence::WriteRecord(std::string_view InKey, const std::string& InJson, const Parser& InProbe)
{
    if (InJson.empty())
        return;
    Engine::Preferences* Prefs = Store();
    if (!Prefs)
        return;
    const std::optional<std::string> Key = CryptoKey();
    if (!Key)
        return;
    const std::string Enciphered = XOREncryption::Encrypt(InJson, *Key);
    if (Enciphered.empty())
        return;

    const std::string EntryKey = Joined(InKey, RecordSuffix);
    KeepIfUnreadable(*Prefs, EntryKey,
                     [&](std::string_view InStored) { return ReadEnciphered(InStored, *Key, InProbe); });
    // The enciphered entry is written before the legacy one is deleted. The deletion is needed as
    // well, because ReadRecord prefers the legacy entry and would go on returning the old value.
    Prefs->SetString(EntryKey, Enciphered);
    if (Prefs->Has(InKey))
    {
        KeepIfUnreadable(*Prefs, InKey, InProbe);
        Prefs->Delete(InKey);
    }
}

std::optional<std::string> Persistence::CryptoKey()
{
    Engine::Preferences* Prefs = Store();
    if (!Prefs)
        return std::nullopt;
    // Checked before the install part, so no GUID is made and stored while the fixed part is
    // missing.
    const std::optional<std::string> FixedPart = Settings::Required(Settings::RecordKeyPart);
    if (!FixedPart)
        return std::nullopt;
    std::string InstallPart = Prefs->GetString(Constants::UserPrefKeys::UserEKey);
    if (InstallPart.empty())
    {
        InstallPart = NewGuidText();
        // Stored at once: a record enciphered with a part that was not kept could not be
        // deciphered in the next run.
        Prefs->SetString(Constants::UserPrefKeys::UserEKey, InstallPart);
    }
    // The order and both parts must stay as they are, since each stored record was XORed with
    // exactly this sequence.
    return InstallPart + *FixedPart;
}

Constants::Lang Persistence::Lang()
{
    const Engine::Preferences* Prefs = Store();
    return static_cast<Constants::Lang>(Prefs ? Prefs->GetInt(Constants::UserPrefKeys::Lang, 0) : 0);
}

// The language is stored as its enum number, so renumbering Constants::Lang would change the
// meaning of saved choices.
void Persistence::SetLang(Constants::Lang InLang)
{
    if (Engine::Preferences* Prefs = Store())
        Prefs->SetInt(Constants::UserPrefKeys::Lang, static_cast<int>(InLang));
}

bool Persistence::IsHasSavedLang()
{
    const Engine::Preferences* Prefs = Store();
    return Prefs && Prefs->Has(Constants::UserPrefKeys::Lang);
}

Engine::DateTime Persistence::GetLastActiveTime()
{
    return GetTimeFromPersistByKey(Constants::UserPrefKeys::LastActiveTime, false);
}

void Persistence::SetLastActiveTime()
{
    SaveTimeToPersist(Constants::UserPrefKeys::LastActiveTime, Engine::DateTime::Now(), false);
}

// True until a last-active time is stored. SetLastActiveTime and a counted visit both store one,
// so ask before calling either. Without a store each run looks like the first.
bool Persistence::IsFirstTimePlaying()
{
    const Engine::Preferences* Prefs = Store();
    return !Prefs || !Prefs->Has(Constants::UserPrefKeys::LastActiveTime);
}

void Persistence::SaveTimeToPersist(std::string_view InKey, const Engine::DateTime& InDT, bool bInSaveSeconds)
{
    if (Engine::Preferences* Prefs = Store())
        Prefs->SetString(InKey, InDT.ToPlainText(bInSaveSeconds));
}

// bInSaveSeconds must match the value used when saving, because the text is parsed in exactly one
// of the two forms.
Engine::DateTime Persistence::GetTimeFromPersistByKey(std::string_view InKey, bool bInSaveSeconds)
{
    const Engine::Preferences* Prefs = Store();
    return Prefs ? GetTimeFromPersist(Prefs->GetString(InKey), bInSaveSeconds) : Engine::DateTime();
}

Engine::DateTime Persistence::GetTimeFromPersist(std::string_view InDateTimeString, bool bInSaveSeconds)
{
    if (InDateTimeString.empty())
        return {};
    const std::optional<Engine::DateTime> Parsed = Engine::DateTime::ParsePlainText(InDateTimeString, bInSaveSeconds);
    if (!Parsed)
    {
        Engine::Log::Info("Error parsing Time!");
        return {};
    }
    return *Parsed;
}

// The current time decides whether the visit counts, while InTime only picks the hour to raise.
// With a last time of 10:00, a call at 10:29 is ignored and one at 10:30 counts. SetLastActiveTime
// writes the same entry, so it restarts the 30 minutes too.
void Persistence::AddVisitedTime(const Engine::DateTime& InTime)
{
    Engine::Preferences* Prefs = Store();
    if (!Prefs)
        return;
    const Engine::DateTime Now = Engine::DateTime::Now();
    const Engine::DateTime Last = GetLastActiveTime();
    // The zero date means that no time is stored, so the first visit counts without a gap test.
    if (Last != Engine::DateTime() && (Now - Last).TotalMinutes() < MinutesBetweenVisits)
        return;

    std::optional<VisitedTimesWrapper> Table = ReadVisitTable(*Prefs);
    // The size test also protects the indexing below, which needs a slot for each hour from 0 to
    // 23.
    if (!Table || Table->VisitedTimes.size() != VisitedTimesWrapper::HoursPerDay)
    {
        const std::string Unreadable = Prefs->GetString(Constants::UserPrefKeys::VisitedTime);
        if (!Unreadable.empty())
            Prefs->SetString(Joined(Constants::UserPrefKeys::VisitedTime, UnreadableSuffix), Unreadable);
        Table.emplace();
    }
    int& Count = Table->VisitedTimes[static_cast<std::size_t>(InTime.Hour())];
    Count = Engine::SaturatingAdd(Count, 1);
    Prefs->SetString(Constants::UserPrefKeys::VisitedTime, Engine::ToJsonText(*Table));
    // Uses the time taken at the start, so the gap test and the stored time refer to the same
    // moment.
    SaveTimeToPersist(Constants::UserPrefKeys::LastActiveTime, Now, false);
}

// Unlike AddVisitedTime, this accepts a table of another length and looks only at the hours it
// has. Counts of 0, 3, 5, 5 give hour 2, since a later hour must be strictly greater to win. A
// table with fewer than two counts gives 0, not the 11 used when no table can be read.
int Persistence::GetMostVisitedTime()
{
    const Engine::Preferences* Prefs = Store();
    const std::optional<VisitedTimesWrapper> Table = Prefs ? ReadVisitTable(*Prefs) : std::nullopt;
    if (!Table)
        return UnknownBusiestHour;
    const std::vector<int>& Counts = Table->VisitedTimes;
    if (Counts.size() < 2)
        return 0;
    // A longer table than a day has no hours past 23.
    const int Hours = std::min(static_cast<int>(Counts.size()), VisitedTimesWrapper::HoursPerDay);
    int Busiest = 0;
    for (int Hour = 1; Hour < Hours; ++Hour)
        if (Counts[Hour] > Counts[Busiest])
            Busiest = Hour;
    return Busiest;
}

namespace
{
// The stored number is passed on unchanged; neither this nor SetSwitch limits it to 0 and 1.
int GetSwitch(std::string_view InKey, int InDefault)
{
    const Engine::Preferences* Prefs = Store();
    return Prefs ? Prefs->GetInt(InKey, InDefault) : InDefault;
}

void SetSwitch(std::string_view InKey, int InValue)
{
    if (Engine::Preferences* Prefs = Store())
        Prefs->SetInt(InKey, InValue);
}
} // namespace

int Persistence::Vibration()
{
    return GetSwitch(VibrationKey, 0);
}
void Persistence::SetVibration(int InValue)
{
    SetSwitch(VibrationKey, InValue);
}
int Persistence::Sounds()
{
    return GetSwitch(SoundsKey, 1);
}
void Persistence::SetSounds(int InValue)
{
    SetSwitch(SoundsKey, InValue);
}
int Persistence::BGMusic()
{
    return GetSwitch(MusicKey, 1);
}
void Persistence::SetBGMusic(int InValue)
{
    SetSwitch(MusicKey, InValue);
}

} // namespace Tamblo
