#pragma once
// All that the game keeps between runs, in the world's preference store.
//
// Records: a value of any record type T under a key K, stored as the text under K + "_cr": Base64 of the
// compact JSON text XORed with the record key. The record key is the per-install GUID under "AV020XMAS"
// (made at first need, never changed) followed by the fixed part from the settings; it is rebuilt at every
// use. A legacy record, plain JSON under K itself, is still read, and replaced by the enciphered form at its
// next save. A record that cannot be read gives the caller's default and an error line; the next save keeps
// the unreadable text under its entry's key + "_unreadable" before it overwrites it.
// Saving writes to the store's memory; the store commits at the end of the frame.
//
// Plain values: the language, the switches, times as "MM/dd/yyyy HH:mm" texts (":ss" when asked), and the
// visit table, {"visitedTimes":[24 counts]} by local hour. A visit table that cannot be read, or that does not
// hold 24 counts, is kept under "VisitedTime_unreadable" when the next visit replaces it.
//
// T needs Describe (or is a plain value), and the .cpp that describes it instantiates Engine::ToJsonText<T>
// and Engine::FromJsonText<T>.

#include "engine/core/DateTime.h"
#include "engine/core/Json.h"
#include "framework/core/Constants.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Tamblo
{

class Persistence
{
public:
    static constexpr std::string_view RecordSuffix = "_cr";
    static constexpr std::string_view UnreadableSuffix = "_unreadable";
    static constexpr std::string_view DTFormat = "MM/dd/yyyy HH:mm";
    static constexpr std::string_view DTFormatSec = "MM/dd/yyyy HH:mm:ss";

    /// Writes InData as the record of InKey; writes nothing when the record key cannot be made.
    template <class T>
    static void SaveEncrypted(std::string_view InKey, const T& InData);

    /// The stored record of InKey, or InDefault when there is none or it cannot be read. Members missing from
    /// the stored text keep the values T's constructor gives.
    template <class T>
    static T GetEncrypted(std::string_view InKey, T InDefault);

    static Constants::Lang Lang();
    static void SetLang(Constants::Lang InLang);
    static bool IsHasSavedLang();

    /// The last counted visit, local time; the zero date when none is stored.
    static Engine::DateTime GetLastActiveTime();
    /// Stores the current local time, without seconds.
    static void SetLastActiveTime();
    static bool IsFirstTimePlaying();

    /// Stores InDT as text under InKey, with its seconds when asked.
    static void SaveTimeToPersist(std::string_view InKey, const Engine::DateTime& InDT, bool bInSaveSeconds);
    static Engine::DateTime GetTimeFromPersistByKey(std::string_view InKey, bool bInSaveSeconds);
    /// The time in a text of exactly that form. Empty text gives the zero date; any other text that differs
    /// gives it too, and logs "Error parsing Time!" (info).
    static Engine::DateTime GetTimeFromPersist(std::string_view InDateTimeString, bool bInSaveSeconds);

    /// Counts a visit in InTime's hour, unless the last counted one is less than 30 minutes ago (or ahead, after
    /// the clock was set back); then the current local time becomes the last counted visit.
    static void AddVisitedTime(const Engine::DateTime& InTime);
    /// The busiest hour of the visit table, 0 to 23: 11 without a readable table, ties to the earliest hour.
    static int GetMostVisitedTime();

    /// The haptics, sound and music switches, 0 or 1 by default 0, 1 and 1.
    static int Vibration();
    static void SetVibration(int InValue);
    static int Sounds();
    static void SetSounds(int InValue);
    static int BGMusic();
    static void SetBGMusic(int InValue);

    /// The record key: the per-install part, made and stored when absent, followed by the fixed part. None,
    /// with an error line, when the fixed part is missing from the settings or there is no store.
    static std::optional<std::string> CryptoKey();

private:
    /// Reads a record's JSON text into the caller's value; the failure's message, or none.
    using Parser = std::function<std::optional<std::string>(std::string_view)>;

    static bool ReadRecord(std::string_view InKey, const Parser& InParse);
    static void WriteRecord(std::string_view InKey, const std::string& InJson, const Parser& InProbe);
};

template <class T>
void Persistence::SaveEncrypted(std::string_view InKey, const T& InData)
{
    WriteRecord(InKey, Engine::ToJsonText(InData),
                [](std::string_view InText)
                {
                    T Probe{};
                    return Engine::FromJsonText(InText, Probe);
                });
}

template <class T>
T Persistence::GetEncrypted(std::string_view InKey, T InDefault)
{
    T Value{};
    const bool bRead = ReadRecord(InKey,
                                  [&Value](std::string_view InText)
                                  {
                                      Value = T{};
                                      return Engine::FromJsonText(InText, Value);
                                  });
    return bRead ? Value : InDefault;
}

} // namespace Tamblo
