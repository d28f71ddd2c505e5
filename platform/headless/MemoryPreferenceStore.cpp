/*
 * LoadAll hands out a copy of Stored in key order, and Commit applies its changes in turn, so the
 * last change to a key wins.
 */
#include "platform/headless/MemoryPreferenceStore.h"

namespace Platform
{

std::vector<std::pair<std::string, Engine::Device::PrefValue>> MemoryPreferenceStore::LoadAll()
{
    return {Stored.begin(), Stored.end()};
}

bool MemoryPreferenceStore::Commit(const std::vector<Engine::Device::PrefChange>& InChanges)
{
    // Refusing before the first change leaves Stored and Commits untouched.
    if (bFailCommits)
        return false;
    for (const auto& Change : InChanges)
    {
        if (Change.Value)
            Stored.insert_or_assign(Change.Key, *Change.Value);
        else
            Stored.erase(Change.Key);
    }
    ++Commits;
    return true;
}

} // namespace Platform
