#pragma once
// Named statistics, numbers and texts, kept in one saved record. The maps are made on first use; an empty
// name stores nothing. Numbers are 32-bit floats, so counts stay exact up to 16,777,216.

#include "engine/core/Json.h"
#include "engine/core/OrderedMap.h"

#include <optional>
#include <string>
#include <string_view>

namespace Tamblo
{

struct FStats
{
    std::optional<Engine::OrderedMap<std::string, float>> FloatData;
    std::optional<Engine::OrderedMap<std::string, std::string>> StringData;

    static void Describe(Engine::Fields<FStats>& InFields);

    /// A new record: "SomeNumber" 123 and "DateTime_Created", the current UTC time as general date text.
    static FStats New();

    /// Replaces or adds the entry and returns the stored value; 0 or the empty text for an empty name.
    float SetFloatStat(std::string_view InName, float InValue);
    std::string SetStringStat(std::string_view InName, std::string InValue);
    /// The entry, or 0 and the empty text.
    float GetFloat(std::string_view InName) const;
    std::string GetString(std::string_view InName) const;
    /// Stores the current number of that name plus InDelta and returns it.
    float DeltaStat(std::string_view InName, float InDelta);
};

} // namespace Tamblo
