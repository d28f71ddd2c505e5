#pragma once
// How the lobby's offers show one item: "x{amount}" at once, then its icon, loaded by its reward address under
// the current state's cancellation. A failed load, a change of state or an image gone leaves the icon as it was.

#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "framework/economy/Item.h"

#include <optional>
#include <string>

namespace Engine
{
class Image;
class Label;
} // namespace Engine

namespace Kelvarn
{

/// The sprite's address once InIcon shows it; none when it does not.
Engine::Task<std::optional<std::string>> ShowRewardVisualTask(Engine::Ref<Engine::Image> InIcon,
                                                              Engine::Ref<Engine::Label> InAmount, Tamblo::Item InItem);

/// Loads the sprite at InAddress onto InIcon under the current state's cancellation; true once it shows.
Engine::Task<bool> LoadIconTask(Engine::Ref<Engine::Image> InIcon, std::string InAddress);

} // namespace Kelvarn
