#pragma once
// The preference store: integer, real and text values by key. Reads come from memory; writes are collected
// and committed once a frame, all together, by the world's commit step. A failed commit is logged once and
// retried at the next commit, and the game goes on from memory.

#include "engine/device/PreferenceStore.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine
{

class Preferences
{
public:
    /// Reads everything from InStore, which must outlive this; none keeps the values in memory only.
    explicit Preferences(Device::PreferenceStore* InStore);

    bool Has(std::string_view InKey) const;
    std::optional<std::int64_t> GetInt(std::string_view InKey) const;
    std::optional<double> GetReal(std::string_view InKey) const;
    std::optional<std::string> GetText(std::string_view InKey) const;
    int GetInt(std::string_view InKey, int InDefault) const;
    float GetFloat(std::string_view InKey, float InDefault) const;
    std::string GetString(std::string_view InKey, std::string_view InDefault = {}) const;

    void SetInt(std::string_view InKey, std::int64_t InValue);
    void SetReal(std::string_view InKey, double InValue);
    void SetString(std::string_view InKey, std::string InValue);
    void Delete(std::string_view InKey);

    /// Writes what changed since the last successful commit; true when the store has all of it.
    bool Commit();
    /// Commits, then makes it durable.
    void Sync();

    bool HasPendingChanges() const { return !Pending.empty(); }

private:
    void Put(std::string_view InKey, std::optional<Device::PrefValue> InValue);

    Device::PreferenceStore* Store;
    std::unordered_map<std::string, Device::PrefValue> Values;
    std::vector<std::string> Pending; // keys changed since the last commit, in order of first change
    bool bLastCommitFailed = false;
};

} // namespace Engine
