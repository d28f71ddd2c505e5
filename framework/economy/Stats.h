#pragma once
// A component that keeps named statistics in one saved record under its own key. It must get BeginPlay
// before use: until then every accessor gives 0, the empty text or the zero date and stores nothing. It
// saves only when told to.

#include "engine/core/DateTime.h"
#include "engine/scene/Component.h"
#include "framework/economy/FStats.h"

#include <optional>
#include <string>
#include <string_view>

namespace Tamblo
{

class Stats : public Engine::Component
{
public:
    std::optional<FStats> MyStats;
    std::string MySaveKey;

    /// Loads the record under InStatsSaveKey, or starts a new one when none can be read.
    void BeginPlay(std::string InStatsSaveKey);
    /// Writes the record under its key.
    void Save() const;

    /// Stored as a float; the stored value rounded half to even comes back.
    int Set_INT(std::string_view InKey, int InValue);
    int Get_INT(std::string_view InKey) const;
    float Set_FLOAT(std::string_view InKey, float InValue);
    float Get_FLOAT(std::string_view InKey) const;
    std::string Set_STRING(std::string_view InKey, std::string InValue);
    std::string Get_STR(std::string_view InKey) const;
    /// Stored as general date text; that text read back comes back, or the zero date.
    Engine::DateTime Set_DT(std::string_view InKey, const Engine::DateTime& InValue);
    Engine::DateTime Get_DT(std::string_view InKey) const;
};

} // namespace Tamblo
