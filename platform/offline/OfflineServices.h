#pragma once
// Installs the self-contained services in a world: advertisements (the game's own card and banner),
// analytics written to analytics.jsonl, notifications kept in notifications.json, and a store review that
// only notes it was asked. Their events are delivered in the task phase.

#include "platform/offline/OfflineAdOptions.h"

#include <filesystem>

namespace Engine
{
class World;
}

namespace Platform
{
class OfflineAds;

struct OfflineServices
{
    /// InDataFolder must be locked already; the services keep their files there.
    static OfflineAds& Install(Engine::World& InWorld, const std::filesystem::path& InDataFolder,
                               OfflineAdOptions InAdOptions);
};

} // namespace Platform
