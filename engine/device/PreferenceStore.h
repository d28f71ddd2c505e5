#pragma once
// Where the preference store keeps its values across runs. The engine reads everything once and keeps it in
// memory; what a frame changed arrives here as one batch, which must be applied whole or not at all.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Engine::Device
{

using PrefValue = std::variant<std::int64_t, double, std::string>;

struct PrefChange
{
    std::string Key;
    std::optional<PrefValue> Value; // none: the key is deleted
};

class PreferenceStore
{
public:
    virtual ~PreferenceStore() = default;
    /// Everything stored, read once at start.
    virtual std::vector<std::pair<std::string, PrefValue>> LoadAll() = 0;
    /// Applies one frame's changes in one transaction; false when nothing was written.
    virtual bool Commit(const std::vector<PrefChange>& InChanges) = 0;
    /// Makes what was committed durable (pause and quit).
    virtual void Sync() = 0;
};

} // namespace Engine::Device
