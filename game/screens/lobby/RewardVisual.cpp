/*
 * Writes an item's amount and then waits for its icon, in two coroutines that callers can also use
 * separately. Both take their arguments by value, so these stay valid across the wait.
 */
#include "game/screens/lobby/RewardVisual.h"

#include "engine/assets/Catalogue.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/flow/KelvarnStatics.h"
#include "game/flow/state/TheGameMode.h"

#include <fmt/format.h>

namespace Kelvarn
{

Engine::Task<std::optional<std::string>> ShowRewardVisualTask(Engine::Ref<Engine::Image> InIcon,
                                                              Engine::Ref<Engine::Label> InAmount, Tamblo::Item InItem)
{
    if (Engine::Label* Amount = InAmount.Get())
        Amount->Text = fmt::format("x{0}", InItem.Amount);
    std::string Address = KelvarnStatics::GetRewardSpritePath(&InItem);
    // Address is copied into the call because it is still needed for the return value.
    const bool bShown = co_await LoadIconTask(InIcon, Address);
    co_return bShown ? std::optional<std::string>(std::move(Address)) : std::nullopt;
}

Engine::Task<bool> LoadIconTask(Engine::Ref<Engine::Image> InIcon, std::string InAddress)
{
    Engine::FileLoad Load = Engine::Catalogue::Load(InAddress, TheGameMode::GetCancellationToken());
    const std::shared_ptr<const Engine::AssetFile> File = co_await Load;
    // The image is looked up only after the wait, since it may vanish during the load. The loaded
    // file serves as proof that the sprite exists; the image itself is given the address.
    Engine::Image* Icon = InIcon.Get();
    if (!File || File->Bytes.empty() || !Icon)
        co_return false;
    Icon->Sprite = std::move(InAddress);
    co_return true;
}

} // namespace Kelvarn
