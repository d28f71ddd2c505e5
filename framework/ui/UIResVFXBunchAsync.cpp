/*
 * Makes the stars of a burst in a coroutine that waits for each load before asking for the next,
 * so early stars may already fly while later ones load. StarCount also sets the size of the pooled
 * burst.
 */
#include "framework/ui/UIResVFXBunchAsync.h"

#include "engine/assets/Catalogue.h"
#include "engine/core/JsonFields.h"
#include "framework/ui/SpriteLoading.h"
#include "framework/ui/UIResVFX.h"

#include <algorithm>

namespace Tamblo
{

int StarCount(const std::optional<Item>& InItem)
{
    if (!InItem)
        return UIResVFXBunchAsync::StarsWithoutItem;
    // An amount of 30 gives 12, 5 gives 5 and -2 gives 0.
    return std::clamp(InItem->Amount, 0, UIResVFXBunchAsync::MostStars);
}

void UIResVFXBunchAsync::Describe(Engine::Fields<UIResVFXBunchAsync>& InFields)
{
    InFields.Add("ResVFXAsyncAssetPath", &UIResVFXBunchAsync::ResVFXAsyncAssetPath);
}

Engine::Task<> UIResVFXBunchAsync::Init(std::optional<Item> InItem, std::string IconPath,
                                        Engine::Ref<Engine::Object> Destination, glm::vec3 StartPos, float Scale)
{
    const int Count = StarCount(InItem);
    for (int Index = 0; Index < Count; ++Index)
    {
        Engine::InstanceLoad Load = Engine::Catalogue::Instantiate(ResVFXAsyncAssetPath);
        const Engine::Ref<Engine::Object> Made = co_await Load;
        Engine::Object* Star = Made.Get();
        UIResVFX* Flight = Star ? Star->Find<UIResVFX>() : nullptr;
        if (!Flight)
        {
            // An instance without a flight component is dropped here, since it would have no
            // landing to remove it.
            if (Star)
                Engine::Catalogue::Drop(*Star);
            continue;
        }
        Star->SetParent(&Owner(), false);
        // A world position, set after the parenting so that the bunch's own place does not shift
        // it.
        Star->SetPosition(StartPos);
        Star->LocalScale = glm::vec3(Scale);
        if (Engine::Image* Icon = Star->Find<Engine::Image>())
            LoadSpriteAsync(*Icon, IconPath);
        const bool bLast = Index == Count - 1;
        // The star's wait counts from this call, so it adds to the time its load took: index 3
        // starts 0.24 s after its own load at the default SmallDelay.
        Flight->SetDistort(Index, Destination,
                           bLast ? Engine::Ref<Engine::Object>(&Owner()) : Engine::Ref<Engine::Object>());
    }
}

} // namespace Tamblo
