#pragma once
// The current language and its texts. Every visible text is looked up by its id ("SID_...") in the table of
// the current language, a built-in resource named "Locale_en" or "Locale_ru".
// - Init picks the language (the stored "Lang", else the device's: Russian for a Russian system, English for
//   any other, stored at once), loads its table a frame later, falls back to English when that table is
//   missing or broken, then becomes Locale::I and raises OnInitDone with whether a table was loaded.
// - Until then GetText gives ids back unchanged; a lookup of an id the table lacks gives the trimmed id.
// - The routines run on the component and stop with it.

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "framework/core/Constants.h"
#include "framework/locale/LocaleData.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Tamblo
{

class Locale : public Engine::Component
{
public:
    /// The initialised instance; none until the first initialisation has finished, loaded or not.
    inline static Engine::Ref<Locale> I;

    Constants::Lang CurrentLanguage = Constants::Lang::en;

    /// Raised at the end of Init with whether a table was loaded.
    Engine::Event<bool> OnInitDone;
    /// Raised when ChangeLanguage has loaded another table and refreshed the screens.
    Engine::Event<> OnLanguageChangedEvent;

    void Init();
    /// The text of InSID in the initialised instance; InSID unchanged without one.
    static std::string GetText(std::string_view InSID);
    /// InSID itself when empty; else its text, or the trimmed id when the table lacks it.
    std::string Get(std::string_view InSID) const;
    static Locale* Get();
    /// Loads another language's table and, when it loads, stores the language and refreshes every text on the
    /// main canvas. A table that does not load changes nothing.
    void ChangeLanguage(Constants::Lang InNewLanguage);
    /// The unit postfixes of durations from "SID_TIME_FORMAT", a comma-separated list of at least four.
    void SetTimePostfixes();

    bool HasDictionary() const { return Dictionary.has_value(); }

protected:
    void OnDestroy() override;

private:
    Engine::Routine InitRoutine();
    Engine::Routine LanguageChangeRoutine(Constants::Lang InNewLanguage);
    /// A frame later, the table of InName; an empty LanguageCode when it could not be loaded.
    Engine::Task<LocaleData> LoadLocale(std::string InName);
    /// Applies a loaded table: a table without entries leaves the dictionary as it was.
    void Apply(const LocaleData& InTable);
    Constants::Lang DeviceLanguage() const;

    std::optional<std::unordered_map<std::string, std::string>> Dictionary;
    Engine::Routine Running;
};

} // namespace Tamblo
