#pragma once
// A preference store that keeps its values in memory, for tests. It can be told to fail its commits.

#include "engine/device/PreferenceStore.h"

#include <map>

namespace Platform
{

class MemoryPreferenceStore final : public Engine::Device::PreferenceStore
{
public:
    std::vector<std::pair<std::string, Engine::Device::PrefValue>> LoadAll() override;
    bool Commit(const std::vector<Engine::Device::PrefChange>& InChanges) override;
    void Sync() override { ++Syncs; }

    std::map<std::string, Engine::Device::PrefValue> Stored;
    bool bFailCommits = false;
    int Commits = 0;
    int Syncs = 0;
};

} // namespace Platform
