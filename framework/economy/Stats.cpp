/*
 * Puts typed accessors over one FStats record, which BeginPlay loads and Save writes under the
 * same key. Whole numbers travel as floats and dates as text, so each setter returns what the
 * record holds after that conversion, not the argument itself. Every accessor checks MyStats
 * first, as it is empty until BeginPlay.
 */
#include "framework/economy/Stats.h"

#include "engine/core/Numbers.h"
#include "framework/persistence/Persistence.h"

namespace Tamblo
{
namespace
{
Engine::DateTime DateOf(std::string_view InText)
{
    // A missing entry arrives as the empty text; text that cannot be parsed becomes the zero date.
    return Engine::DateTime::ParseGeneralText(InText).value_or(Engine::DateTime());
}
} // namespace

void Stats::BeginPlay(std::string InStatsSaveKey)
{
    MySaveKey = std::move(InStatsSaveKey);
    // The nullopt default tells an absent record from a stored one, so New runs only when nothing
    // was loaded.
    MyStats = Persistence::GetEncrypted<std::optional<FStats>>(MySaveKey, std::nullopt);
    if (!MyStats)
        MyStats = FStats::New();
}

void Stats::Save() const
{
    if (MyStats)
        Persistence::SaveEncrypted(MySaveKey, *MyStats);
}

int Stats::Set_INT(std::string_view InKey, int InValue)
{
    // A float cannot hold every int: 16777217 is stored, and comes back, as 16777216.
    return MyStats ? Engine::RoundToInt(MyStats->SetFloatStat(InKey, static_cast<float>(InValue))) : 0;
}

int Stats::Get_INT(std::string_view InKey) const
{
    return MyStats ? Engine::RoundToInt(MyStats->GetFloat(InKey)) : 0;
}

float Stats::Set_FLOAT(std::string_view InKey, float InValue)
{
    return MyStats ? MyStats->SetFloatStat(InKey, InValue) : 0.0f;
}

float Stats::Get_FLOAT(std::string_view InKey) const
{
    return MyStats ? MyStats->GetFloat(InKey) : 0.0f;
}

std::string Stats::Set_STRING(std::string_view InKey, std::string InValue)
{
    return MyStats ? MyStats->SetStringStat(InKey, std::move(InValue)) : std::string();
}

std::string Stats::Get_STR(std::string_view InKey) const
{
    return MyStats ? MyStats->GetString(InKey) : std::string();
}

Engine::DateTime Stats::Set_DT(std::string_view InKey, const Engine::DateTime& InValue)
{
    return MyStats ? DateOf(MyStats->SetStringStat(InKey, InValue.ToGeneralText())) : Engine::DateTime();
}

Engine::DateTime Stats::Get_DT(std::string_view InKey) const
{
    return MyStats ? DateOf(MyStats->GetString(InKey)) : Engine::DateTime();
}

} // namespace Tamblo
