#pragma once
// A designer data asset named by its address: gacha tables, loot-box rows, task prototypes, road curves.
// - The asset is read through the running world's catalogue on first use, strictly: an unknown member, a wrong
//   type or an address that names nothing is an error naming the address and the path in the file. Errors are
//   logged line by line and the asset stays missing.
// - Once read, an asset is shared, const, by everything that names it for as long as the world lives; the next
//   world reads it again. A caller copies a record before changing or storing it.
// - In content an AssetRef is the address as a text (null is none). The asset is loaded as the field is read,
//   and one that cannot be loaded is an error of the file that names it.
// An asset type T provides
//     static std::optional<T> Parse(std::string_view InText, const std::string& InAddress,
//                                   std::vector<std::string>& OutErrors);
// which ReadDataAsset (AssetRefJson.h) implements for a described type, running its OnLoaded() when it has one.

#include "engine/scene/World.h"
#include "engine/visual/ContentCache.h"

#include <memory>
#include <optional>
#include <string>

namespace Tamblo
{
namespace Detail
{
/// The text of the file that the running world's catalogue lists under InAddress; none, logged, without one.
std::optional<std::string> ReadAssetText(const std::string& InAddress);
} // namespace Detail

template <class T>
class AssetRef
{
public:
    AssetRef() = default;

    /// The asset at InAddress, read now or earlier in this world; empty, logged, when it cannot be read.
    static AssetRef Load(const std::string& InAddress)
    {
        AssetRef Made;
        Made.AssetAddress = InAddress;
        Engine::World* Running = Engine::World::Current();
        if (Running && !Made.AssetAddress.empty())
            Made.Loaded = CacheOf(*Running).Find(Made.AssetAddress);
        return Made;
    }

    const std::string& Address() const { return AssetAddress; }
    /// The asset, or null when none is named or it could not be read.
    const T* Get() const { return Loaded.get(); }
    const T* operator->() const { return Loaded.get(); }
    const T& operator*() const { return *Loaded; }
    const std::shared_ptr<const T>& Shared() const { return Loaded; }
    explicit operator bool() const { return Loaded != nullptr; }

private:
    static Engine::ContentCache<T>& CacheOf(Engine::World& InWorld)
    {
        if (auto* Existing = InWorld.Service<Engine::ContentCache<T>>())
            return *Existing;
        Engine::ContentCache<T>& Made = Engine::ContentCache<T>::Of(InWorld);
        Made.SetReader(&Detail::ReadAssetText);
        return Made;
    }

    std::string AssetAddress;
    std::shared_ptr<const T> Loaded;
};

} // namespace Tamblo
