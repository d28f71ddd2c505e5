/*
 * Fetches a sprite file through the catalogue and, on success, puts its address into the image.
 * LoadSpriteAsync lets LoadInto set the sprite itself, while LoadSprite starts LoadFor and polls
 * the state both share.
 */
#include "framework/ui/SpriteLoading.h"

#include "engine/assets/Catalogue.h"

#include <memory>

namespace Tamblo
{
namespace
{
struct SpriteLoadState
{
    bool bDone = false;
    bool bLoaded = false;
};

Engine::Task<> LoadInto(Engine::Image& I, std::string Address)
{
    Engine::FileLoad Load = Engine::Catalogue::Load(Address);
    const std::shared_ptr<const Engine::AssetFile> File = co_await Load;
    // A file that arrives with no bytes counts as a failed load.
    if (File && !File->Bytes.empty())
        I.Sprite = Address;
}

Engine::Task<> LoadFor(Engine::Image& /*I*/, std::string Address, std::shared_ptr<SpriteLoadState> OutState)
{
    Engine::FileLoad Load = Engine::Catalogue::Load(Address);
    const std::shared_ptr<const Engine::AssetFile> File = co_await Load;
    OutState->bLoaded = File && !File->Bytes.empty();
    OutState->bDone = true;
}
} // namespace

void LoadSpriteAsync(Engine::Image& I, std::string Address)
{
    static_cast<void>(LoadInto(I, std::move(Address)));
}

Engine::Routine LoadSprite(Engine::Image& I, std::string UID)
{
    // Shared ownership keeps the state valid for whichever of the two coroutines lasts longer.
    auto State = std::make_shared<SpriteLoadState>();
    static_cast<void>(LoadFor(I, UID, State));
    while (!State->bDone)
        co_await Engine::NextFrame();
    if (State->bLoaded)
        I.Sprite = UID;
}

} // namespace Tamblo
