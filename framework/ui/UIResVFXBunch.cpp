/*
 * Sets up a whole burst in one loop over pooled stars, giving each its parent, place, scale, icon
 * and flight. Once Init returns, the stars fly on by their own tweens.
 */
#include "framework/ui/UIResVFXBunch.h"

#include "framework/pool/TheObjectPool.h"
#include "framework/ui/SpriteLoading.h"
#include "framework/ui/UIResVFX.h"
#include "framework/ui/UIResVFXBunchAsync.h"

namespace Tamblo
{

std::string UIResVFXBunch::IconFor(const std::optional<Item>& InItem)
{
    if (!InItem)
        return "Resource/SOFT.png";
    return InItem->Type + "/" + InItem->UID + ".png";
}

void UIResVFXBunch::Init(const std::optional<Item>& InItem, Engine::Ref<Engine::Object> Destination,
                         glm::vec3 StartPosLocal, float Scale)
{
    const int Count = StarCount(InItem);
    const std::string Icon = IconFor(InItem);
    for (int Index = 0; Index < Count; ++Index)
    {
        Engine::Object* Star = TheObjectPool::Get(StarPoolTag);
        UIResVFX* Flight = Star ? Star->Find<UIResVFX>() : nullptr;
        if (!Flight)
            continue;
        Star->SetParent(&Owner(), false);
        // Place and scale must be set before SetDistort, which starts from both; a pooled star may
        // still have those of its last flight.
        Star->LocalPosition = StartPosLocal;
        Star->LocalScale = glm::vec3(Scale);
        if (Engine::Image* Picture = Star->Find<Engine::Image>())
            LoadSpriteAsync(*Picture, Icon);
        // Of 5 stars, index 4 gets the bunch and removes it after landing; the others get an empty
        // reference.
        const bool bLast = Index == Count - 1;
        Flight->SetDistort(Index, Destination,
                           bLast ? Engine::Ref<Engine::Object>(&Owner()) : Engine::Ref<Engine::Object>());
    }
}

} // namespace Tamblo
