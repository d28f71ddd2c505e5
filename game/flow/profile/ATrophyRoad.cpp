/*
 * Tracks the player's experience, level and last claimed level on the reward road and keeps them
 * in enciphered storage. Load or New gives a road without a configuration, so Init must come
 * before GetReward or ReportProgress, which otherwise log an error and give nothing. Level changes
 * are announced through the event, while writing to storage happens only in Save.
 */
#include "game/flow/profile/ATrophyRoad.h"

#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "framework/persistence/Persistence.h"
#include "game/flow/config/TrophyRoadConfig.h"

namespace Kelvarn
{
namespace
{
constexpr std::string_view NoConfigText = "Config is null! Did you forget to call Init(...)?";
}

ATrophyRoad::ATrophyRoad(const ATrophyRoad& InOther)
    : CurrentXPAmount(InOther.CurrentXPAmount), CurrentLevel(InOther.CurrentLevel),
      ClaimedRewardLevel(InOther.ClaimedRewardLevel), MyConfig(InOther.MyConfig)
{
}

ATrophyRoad& ATrophyRoad::operator=(const ATrophyRoad& InOther)
{
    if (this == &InOther)
        return *this;
    CurrentXPAmount = InOther.CurrentXPAmount;
    CurrentLevel = InOther.CurrentLevel;
    ClaimedRewardLevel = InOther.ClaimedRewardLevel;
    // The configuration is replaced as well: assigning a freshly loaded road clears it, so Init
    // has to be called again afterwards.
    MyConfig = InOther.MyConfig;
    return *this;
}

void ATrophyRoad::Describe(Engine::Fields<ATrophyRoad>& InFields)
{
    InFields.Add("CurrentXPAmount", &ATrophyRoad::CurrentXPAmount)
        .Add("CurrentLevel", &ATrophyRoad::CurrentLevel)
        .Add("ClaimedRewardLevel", &ATrophyRoad::ClaimedRewardLevel);
}

ATrophyRoad ATrophyRoad::Load()
{
    return Tamblo::Persistence::GetEncrypted<ATrophyRoad>(SaveKey, New());
}

ATrophyRoad ATrophyRoad::New()
{
    return ATrophyRoad();
}

void ATrophyRoad::Save() const
{
    Tamblo::Persistence::SaveEncrypted(SaveKey, *this);
}

void ATrophyRoad::Init(std::shared_ptr<const TrophyRoadConfig> InConfig)
{
    MyConfig = std::move(InConfig);
}

void ATrophyRoad::SetLevel(int InLevel)
{
    CurrentLevel = InLevel;
    EventOnProgressUpdate.Raise(CurrentXPAmount, CurrentLevel);
}

std::optional<Tamblo::Item> ATrophyRoad::GetReward(int InLevel) const
{
    if (!MyConfig)
    {
        Engine::Log::Error(NoConfigText);
        return std::nullopt;
    }
    return MyConfig->GetRewardForLevel(InLevel);
}

int ATrophyRoad::ReportProgress(int InDeltaXP)
{
    if (!MyConfig)
    {
        Engine::Log::Error(NoConfigText);
        return 0;
    }
    // Saturates at the int limits instead of overflowing.
    CurrentXPAmount = Engine::SaturatingAdd(CurrentXPAmount, InDeltaXP);
    const int NewLevel = MyConfig->GetLevel(CurrentXPAmount);
    const int Gained = Engine::SaturatingSub(NewLevel, CurrentLevel);
    // With CurrentLevel 3, experience worth level 5 gives 2 and goes on; worth level 2 it gives -1
    // and returns here. The experience stays changed, but the level is not lowered and no event is
    // raised.
    if (Gained <= 0)
        return Gained;
    CurrentLevel = NewLevel;
    EventOnProgressUpdate.Raise(CurrentXPAmount, CurrentLevel);
    Engine::Log::Warning("New level! Event?");
    return Gained;
}

} // namespace Kelvarn
