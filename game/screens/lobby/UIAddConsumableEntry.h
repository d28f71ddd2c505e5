#pragma once
// One item of the pre-fight consumable offer: its icon and "x{amount}", with a punch when it changes.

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

class UIAddConsumableEntry : public Engine::Component
{
public:
    Engine::Ref<Engine::Image> RewardIcon;
    Engine::Ref<Engine::Label> RewardAmount;
    std::optional<std::string> LastLoadedSprite;
    /// The item shown.
    std::optional<Tamblo::Item> MyCurrentItem;

    static void Describe(Engine::Fields<UIAddConsumableEntry>& InFields);

    /// Shows InItem unless it is the one shown, with the same amount.
    void Refresh(const Tamblo::Item* InItem);
    Engine::Task<> RefreshRewardVisualTask(Tamblo::Item InItem);
};

} // namespace Kelvarn
