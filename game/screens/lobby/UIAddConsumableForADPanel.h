#pragma once
// The pre-fight consumable offer: one of each configured consumable, times a multiplier, for one rewarded
// advertisement. The fight button opens it when the player is short of consumables; it closes once, by its
// close button or 0.5 s after the advertisement's result, and each closing starts the fight.
// - The multiplier climbs each time the offer is shown (x1, x2, x3, x5, x5, ...) and is saved at once; a
//   watched offer starts the climb again. Closing without watching leaves it as it was.
// - The reward is paid only while the board's state is current, each item flying from its entry to its slot
//   in the lobby's row. A change of state during the 0.5 s wait cancels the delayed close.
// - While an advertisement runs only the "get all" button control is disabled.

#include "engine/assets/TemplateRef.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "framework/economy/Item.h"

#include <glm/vec4.hpp>

#include <optional>
#include <vector>

namespace Engine
{
class Button;
class Image;
class Object;
template <class T>
class Fields;
} // namespace Engine

namespace Tamblo
{
class UIShowHideElement;
}

namespace Kelvarn
{
class UIAddConsumableEntry;

class UIAddConsumableForADPanel : public Engine::Component
{
public:
    static constexpr float FadeSeconds = 0.25f;
    static constexpr float CloseDelaySeconds = 0.5f;

    Engine::Ref<Engine::Image> Background;
    /// The background's colour while shown, read from the scene by BeginPlay.
    glm::vec4 DefaultBGColor{0.0f};
    Engine::Ref<Tamblo::UIShowHideElement> InnerPanelShowHide;
    Engine::Ref<Engine::Button> CloseButton;
    Engine::Ref<Engine::Object> RewardParent;
    Engine::Ref<Engine::Button> GetAllButton;
    Engine::TemplateRef EntryPrefab;
    /// The offer as last refreshed; none without configured consumables.
    std::optional<std::vector<Tamblo::Item>> RewardItems;
    /// Made on demand, reused by index.
    std::vector<Engine::Ref<UIAddConsumableEntry>> Entries;

    static void Describe(Engine::Fields<UIAddConsumableForADPanel>& InFields);

    /// Once, when the merge screen starts; the panel ends hidden.
    void BeginPlay();
    void Show();
    void Hide();
    /// Whether the offer is open and has not been closed yet.
    bool IsOpen() const { return bOpen; }

    static int GetCurrentRewardMultiplier();
    /// Saves the multiplier of the next offer.
    static void UpdateRewardMultiplier();
    static std::optional<std::vector<Tamblo::Item>> GetAvailableConsumables();
    void RefreshReward(int InRewardMultiplier);

    void OnGetAllClick();
    void OnADResult(bool bInResult);
    Engine::Task<> CloseWithDelay();
    /// Closes the offer and starts the fight; nothing once it is closed.
    void OnCloseClick();

private:
    void OnHidden();

    bool bOpen = false;
};

} // namespace Kelvarn
