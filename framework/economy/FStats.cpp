/*
 * Holds two optional maps, floats and texts by name, and turns them to and from JSON. Both setters
 * keep one order: refuse an empty name, make the map if it is missing, then store. The getters
 * only read, so asking for an unknown name neither makes a map nor adds an entry.
 */
#include "framework/economy/FStats.h"

#include "engine/core/DateTime.h"
#include "engine/core/JsonFields.h"

namespace Tamblo
{

void FStats::Describe(Engine::Fields<FStats>& InFields)
{
    InFields.Add("FloatData", &FStats::FloatData).Add("StringData", &FStats::StringData);
}

FStats FStats::New()
{
    FStats Made;
    Made.SetFloatStat("SomeNumber", 123.0f);
    Made.SetStringStat("DateTime_Created", Engine::DateTime::UtcNow().ToGeneralText());
    return Made;
}

float FStats::SetFloatStat(std::string_view InName, float InValue)
{
    if (InName.empty())
        return 0.0f;
    if (!FloatData)
        FloatData.emplace();
    return FloatData->Set(std::string(InName), InValue);
}

std::string FStats::SetStringStat(std::string_view InName, std::string InValue)
{
    if (InName.empty())
        return {};
    if (!StringData)
        StringData.emplace();
    return StringData->Set(std::string(InName), std::move(InValue));
}

float FStats::GetFloat(std::string_view InName) const
{
    const float* Found = FloatData ? FloatData->Find(InName) : nullptr;
    return Found ? *Found : 0.0f;
}

std::string FStats::GetString(std::string_view InName) const
{
    const std::string* Found = StringData ? StringData->Find(InName) : nullptr;
    return Found ? *Found : std::string();
}

float FStats::DeltaStat(std::string_view InName, float InDelta)
{
    // A name not yet stored counts from 0: a delta of 5 stores and returns 5, and a further -2
    // gives 3.
    return SetFloatStat(InName, GetFloat(InName) + InDelta);
}

} // namespace Tamblo

template std::string Engine::ToJsonText(const Tamblo::FStats&);
template std::optional<std::string> Engine::FromJsonText(std::string_view, Tamblo::FStats&);
// The optional form is the type Stats::BeginPlay loads, with nullopt as its default.
template std::string Engine::ToJsonText(const std::optional<Tamblo::FStats>&);
template std::optional<std::string> Engine::FromJsonText(std::string_view, std::optional<Tamblo::FStats>&);
