#pragma once
// A counter of one item: its icon and its amount. The screen root's soft-currency counter, the result panel's
// reward and the debug button's item all use it.
// - BeginPlay keeps a copy of the item, loads its icon (a failed load leaves the icon as it was) and shows
//   its amount.
// - Every refresh shows the new number at once and punches icon and number; a refresh while a punch runs only
//   changes the number, so overlapping refreshes share one punch.
// - AnimateFromTo counts from one amount to another in steps on game time, bound to the current state: when
//   the state changes it shows the target at once and ends. A new count-up ends the one that is running, so
//   the counter always settles on the amount it was last asked to reach.

#include "engine/async/Cancel.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "framework/economy/Item.h"

#include <optional>
#include <string>

namespace Engine
{
class Image;
class Label;
template <class T>
class Fields;
} // namespace Engine

namespace Kelvarn
{

class UIResourceView : public Engine::Component
{
public:
    /// Where an item's icon is found: this prefix, the item's id, then IconSuffix.
    static constexpr std::string_view IconPrefix = "Assets/_Kelvarn/RUVA/Art/2D/UI_KIT/T_";
    static constexpr std::string_view IconSuffix = ".png";

    Engine::Ref<Engine::Image> Icon;
    Engine::Ref<Engine::Label> Amount;
    bool bPunchScaleAnimIsInProgress = false;
    /// The item given to BeginPlay; none before.
    std::optional<Tamblo::Item> MyItem;

    static void Describe(Engine::Fields<UIResourceView>& InFields);

    /// The id of the item shown; empty before BeginPlay.
    std::string ResUID() const { return MyItem ? MyItem->UID : std::string(); }

    /// Without an item, logs "Something went wrong!" and shows nothing.
    void BeginPlay(const Tamblo::Item* InItem);
    void RefreshAmount(int InAmount);
    /// Shows the steps from InFromValue to InToValue over InDuration seconds, InToValue last; with bInShowVFX a
    /// reward fly-in starts from the icon after every step. Callers need not wait.
    Engine::Task<> AnimateFromTo(int InFromValue, int InToValue, int InSteps, float InDuration, bool bInShowVFX);

private:
    void Punch();
    void FlyInFromIcon() const;

    /// Cancelled when a newer count-up starts.
    Engine::CancelSource CountUp;
};

} // namespace Kelvarn
