#pragma once
// When to ask the player for a review, and what to remember of the answer. A game derives from it and
// overrides ShowRateUsCondition.
// - A yes is final: the player is never asked again, and the store's review flow opens.
// - A no, or closing the prompt, is a refusal: the player is asked again only RateUsDelaySec seconds after it
//   (by the wall clock, in UTC). A refusal time that cannot be read counts as long past.
// - The prompt panel is spawned for each question and removed when it closes; one that fails to load, or is
//   not a UIRateUs, shows nothing and saves nothing.
// Saved as enciphered records: "RateUsResult" (0 unanswered, 1 yes, -1 refused) and "RateUsLastShow" (the
// refusal's time as a general date-and-time text).

#include "engine/assets/TemplateRef.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string_view>
#include <vector>

namespace Engine
{
template <class T>
class Fields;
}

namespace Tamblo
{
class Panel;
class UIRateUs;

class RateUsController : public Engine::Component
{
public:
    static constexpr std::string_view RateUsResultSaveKey = "RateUsResult";
    static constexpr std::string_view RateUsLastShow = "RateUsLastShow";

    float RateUsDelaySec = 259200.0f;
    Engine::Ref<Engine::Object> RateUsPanelParent;
    Engine::TemplateRef UIInfoPanelRef;
    Engine::Ref<UIRateUs> UIRateUsInstance;

    static void Describe(Engine::Fields<RateUsController>& InFields);

    /// Asks when the game's condition holds and the player has not answered, or refused long enough ago.
    void ShowRateUs(int InIntParam, bool bInBoolParam, float InFloatParam);
    static int GetRateUsResult();
    bool IsRateUsDelayElapsed() const;
    void ReRateUsRoutine();
    void PlatformNativeRateUs();
    void Spawn(const Engine::TemplateRef& InRef, std::function<void(Panel*)> InCallback);
    /// Opens the store's review flow; its errors are logged by their code's name.
    Engine::Routine AskUserForReview();

    virtual void OnYesClick();
    virtual void OnNoClick();
    virtual void OnCloseClick();
    /// The game's condition; the base always asks.
    virtual bool ShowRateUsCondition(int InIntParam, bool bInBoolParam, float InFloatParam);
    virtual void ShowRateUsPanel();

private:
    void Refuse();
    void CloseInstance();
    Engine::Task<> SpawnTask(std::string InAddress, std::function<void(Panel*)> InCallback);
    void StartReview();

    std::vector<Engine::Task<>> Loads;
    Engine::Routine Review;
};

} // namespace Tamblo
