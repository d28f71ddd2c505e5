/*
 * The card and the banner strip are made on demand from catalogue templates, and each is held in a
 * reference until it is closed or hidden. Make may give null, and the callers carry on with an
 * empty reference, so the advertisement logic does not depend on anything being on screen.
 */
#include "platform/offline/OfflineAdScreens.h"

#include "engine/assets/Catalogue.h"
#include "engine/scene/World.h"
#include "platform/offline/OfflineAdCard.h"

namespace Platform
{
namespace
{
// The strip spans the whole width, so left, centre and right fall together and only the height
// matters. Positions not listed go to the bottom.
int RowOf(Engine::Device::EBannerPosition InPosition)
{
    using Engine::Device::EBannerPosition;
    switch (InPosition)
    {
    case EBannerPosition::TopLeft:
    case EBannerPosition::TopCenter:
    case EBannerPosition::TopRight:
        return 0;
    case EBannerPosition::Centered:
    case EBannerPosition::CenterLeft:
    case EBannerPosition::CenterRight:
        return 1;
    default:
        return 2;
    }
}
} // namespace

Engine::Object* OfflineAdScreens::Make(const char* InAddress)
{
    Engine::Catalogue* Content = OwnerWorld.Service<Engine::Catalogue>();
    if (!Content || !Content->Has(InAddress))
        return nullptr;
    const std::shared_ptr<const Engine::Template> Loaded = Content->LoadTemplate(InAddress);
    Engine::Object* Made = Loaded ? Content->InstantiateNow(*Loaded, nullptr) : nullptr;
    if (Made)
        Made->KeepAcrossScenes();
    return Made;
}

void OfflineAdScreens::OpenCard(Engine::Device::EAdFormat /*InFormat*/)
{
    // A card that is still up is dropped first; overwriting the reference alone would leave the
    // old one on screen with nothing to close it.
    CloseCard();
    CardObject = Engine::Ref<Engine::Object>(Make(CardAddress));
}

void OfflineAdScreens::CloseCard()
{
    if (Engine::Object* Card = CardObject.Get())
        Engine::Catalogue::Drop(*Card);
    CardObject = {};
}

void OfflineAdScreens::ShowBanner(Engine::Device::EBannerPosition InPosition, const Engine::Rgba& InColor)
{
    // The strip is made once and then placed again on each call, so a new position or colour moves
    // the same object. If making it failed, the next call tries again.
    if (!BannerObject)
        BannerObject = Engine::Ref<Engine::Object>(Make(BannerAddress));
    Engine::Object* Strip = BannerObject.Get();
    OfflineAdBanner* Banner = Strip ? Strip->FindInChildren<OfflineAdBanner>(true) : nullptr;
    if (Banner)
        Banner->Place(RowOf(InPosition), InColor);
}

void OfflineAdScreens::HideBanner()
{
    if (Engine::Object* Strip = BannerObject.Get())
        Engine::Catalogue::Drop(*Strip);
    BannerObject = {};
}

bool OfflineAdScreens::IsBannerUp() const
{
    return static_cast<bool>(BannerObject);
}

} // namespace Platform
