#pragma once
// A burst of reward stars that fly from where a reward came from onto the counter that shows it. The bunch
// makes its stars one after another through the asset catalogue, each from the star template at
// ResVFXAsyncAssetPath, and goes away when its last star lands.
// - An item makes as many stars as its amount, at most 12, and none for an amount of 0 or less; no item
//   makes 10. A star that cannot be made is skipped.
// - Destroying the bunch early stops the making, and the stars made so far go with it.

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "framework/economy/Item.h"

#include <glm/vec3.hpp>

#include <optional>
#include <string>

namespace Engine
{
template <class T>
class Fields;
}

namespace Tamblo
{

/// How many stars a reward shows: the item's amount up to 12, none for nothing, 10 without an item.
int StarCount(const std::optional<Item>& InItem);

class UIResVFXBunchAsync : public Engine::Component
{
public:
    static constexpr int MostStars = 12;
    static constexpr int StarsWithoutItem = 10;

    std::string ResVFXAsyncAssetPath;

    static void Describe(Engine::Fields<UIResVFXBunchAsync>& InFields);

    /// Makes the stars; completes once the last has been made, not when it lands. Callers need not wait.
    Engine::Task<> Init(std::optional<Item> InItem, std::string IconPath, Engine::Ref<Engine::Object> Destination,
                        glm::vec3 StartPos, float Scale);
};

} // namespace Tamblo
