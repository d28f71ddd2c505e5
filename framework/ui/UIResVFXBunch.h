#pragma once
// The older reward burst: the same stars and counts as UIResVFXBunchAsync, but taken all at once from the
// object pool (tag "UIResVFX"), placed at a local position under the bunch, with the icon named after the
// item ("Kind/Id.png"; "Resource/SOFT.png" without an item).

#include "engine/scene/Component.h"
#include "framework/economy/Item.h"

#include <glm/vec3.hpp>

#include <optional>
#include <string>

namespace Tamblo
{

class UIResVFXBunch : public Engine::Component
{
public:
    static constexpr const char* StarPoolTag = "UIResVFX";

    /// The icon address of an item's stars.
    static std::string IconFor(const std::optional<Item>& InItem);

    void Init(const std::optional<Item>& InItem, Engine::Ref<Engine::Object> Destination, glm::vec3 StartPosLocal,
              float Scale);
};

} // namespace Tamblo
