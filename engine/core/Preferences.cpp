/*
 * Answers reads from an in-memory map and writes changes to the device store in batches. The
 * constructor loads the store once; after that, setters and Delete go through Put, which changes
 * Values at once and notes the key in Pending. Commit sends the noted keys as one batch, and Sync
 * commits before asking the store to sync. With no store, values live only in memory.
 */
#include "engine/core/Preferences.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Engine
{

Preferences::Preferences(Device::PreferenceStore* InStore) : Store(InStore)
{
    // Loaded values bypass Put, so they are not pending. If a key comes twice, emplace keeps the
    // first.
    if (Store)
        for (auto& [Key, Value] : Store->LoadAll())
            Values.emplace(std::move(Key), std::move(Value));
}

bool Preferences::Has(std::string_view InKey) const
{
    return Values.contains(std::string(InKey));
}

std::optional<std::int64_t> Preferences::GetInt(std::string_view InKey) const
{
    auto It = Values.find(std::string(InKey));
    if (It == Values.end())
        return std::nullopt;
    if (auto* I = std::get_if<std::int64_t>(&It->second))
        return *I;
    // A stored real is cut toward zero: 2.9 reads as 2, -2.9 as -2. Text is never parsed as a
    // number.
    if (auto* D = std::get_if<double>(&It->second))
        return static_cast<std::int64_t>(*D);
    return std::nullopt;
}

std::optional<double> Preferences::GetReal(std::string_view InKey) const
{
    auto It = Values.find(std::string(InKey));
    if (It == Values.end())
        return std::nullopt;
    if (auto* D = std::get_if<double>(&It->second))
        return *D;
    if (auto* I = std::get_if<std::int64_t>(&It->second))
        return static_cast<double>(*I);
    return std::nullopt;
}

std::optional<std::string> Preferences::GetText(std::string_view InKey) const
{
    auto It = Values.find(std::string(InKey));
    if (It == Values.end())
        return std::nullopt;
    if (auto* S = std::get_if<std::string>(&It->second))
        return *S;
    return std::nullopt;
}

int Preferences::GetInt(std::string_view InKey, int InDefault) const
{
    const std::optional<std::int64_t> V = GetInt(InKey);
    if (!V)
        return InDefault;
    // Clamped before narrowing, so a stored 3000000000 reads as 2147483647 instead of wrapping.
    return static_cast<int>(std::clamp<std::int64_t>(*V, INT32_MIN, INT32_MAX));
}

float Preferences::GetFloat(std::string_view InKey, float InDefault) const
{
    const std::optional<double> V = GetReal(InKey);
    return V ? static_cast<float>(*V) : InDefault;
}

std::string Preferences::GetString(std::string_view InKey, std::string_view InDefault) const
{
    std::optional<std::string> V = GetText(InKey);
    return V ? std::move(*V) : std::string(InDefault);
}

void Preferences::SetInt(std::string_view InKey, std::int64_t InValue)
{
    Put(InKey, Device::PrefValue(InValue));
}

void Preferences::SetReal(std::string_view InKey, double InValue)
{
    Put(InKey, Device::PrefValue(InValue));
}

void Preferences::SetString(std::string_view InKey, std::string InValue)
{
    Put(InKey, Device::PrefValue(std::move(InValue)));
}

void Preferences::Delete(std::string_view InKey)
{
    // Deleting an absent key leaves nothing to commit.
    if (Has(InKey))
        Put(InKey, std::nullopt);
}

void Preferences::Put(std::string_view InKey, std::optional<Device::PrefValue> InValue)
{
    std::string Key(InKey);
    if (InValue)
        Values.insert_or_assign(Key, std::move(*InValue));
    else
        Values.erase(Key);
    // Each key is listed once, however often it changes. Key is moved from only here, after its
    // last other use.
    if (std::find(Pending.begin(), Pending.end(), Key) == Pending.end())
        Pending.push_back(std::move(Key));
}

bool Preferences::Commit()
{
    if (Pending.empty())
        return true;
    if (!Store)
    {
        Pending.clear();
        return true;
    }
    std::vector<Device::PrefChange> Changes;
    Changes.reserve(Pending.size());
    for (const std::string& Key : Pending)
    {
        // The value is looked up now, not when it was set: setting 1, then 2, sends just 2. A key
        // no longer in Values goes out as nullopt, marking a deletion.
        auto It = Values.find(Key);
        Changes.push_back({Key, It == Values.end() ? std::nullopt : std::optional<Device::PrefValue>(It->second)});
    }
    if (!Store->Commit(Changes))
    {
        // Only the first failure in a row is logged. Pending is kept, so the next Commit sends
        // these keys again with any newer ones.
        if (!bLastCommitFailed)
            Log::Error("The preference store could not be written; it will be tried again.");
        bLastCommitFailed = true;
        return false;
    }
    if (bLastCommitFailed)
        Log::Info("The preference store is written again.");
    bLastCommitFailed = false;
    Pending.clear();
    return true;
}

void Preferences::Sync()
{
    // Commit also returns true when nothing is pending, so the store is still synced then; a
    // failed commit skips it.
    if (Commit() && Store)
        Store->Sync();
}

} // namespace Engine
