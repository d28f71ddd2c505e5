#pragma once
// The screens of the offline advertisements: the full-screen card and the banner strip, made from their
// templates through the asset catalogue and kept across scene loads. Without a catalogue that has them (a
// test, a tool) there is nothing to see, and the advertisements work all the same.

#include "engine/core/Ref.h"
#include "engine/device/Advertising.h"
#include "engine/scene/Object.h"

namespace Engine
{
class Object;
class World;
} // namespace Engine

namespace Platform
{

class OfflineAdScreens
{
public:
    static constexpr const char* CardAddress = "Assets/_Kelvarn/Offline/AdCard.prefab";
    static constexpr const char* BannerAddress = "Assets/_Kelvarn/Offline/AdBanner.prefab";

    explicit OfflineAdScreens(Engine::World& InWorld) : OwnerWorld(InWorld) {}

    /// Puts the card over everything, taking all input at once.
    void OpenCard(Engine::Device::EAdFormat InFormat);
    void CloseCard();
    bool IsCardUp() const { return static_cast<bool>(CardObject); }

    void ShowBanner(Engine::Device::EBannerPosition InPosition, const Engine::Rgba& InColor);
    void HideBanner();
    bool IsBannerUp() const;

private:
    Engine::Object* Make(const char* InAddress);

    Engine::World& OwnerWorld;
    Engine::Ref<Engine::Object> CardObject;
    Engine::Ref<Engine::Object> BannerObject;
};

} // namespace Platform
