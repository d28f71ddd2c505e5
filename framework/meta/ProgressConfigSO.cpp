/*
 * Reads a list of progress levels from a data asset and answers questions about it without
 * changing it. GetLevel walks the list to place a progress number, and the index it returns is the
 * one GetExpValesForLevel and GetReward take. The walk relies on ascending Required values, as it
 * stops at the first one above the progress.
 */
#include "framework/meta/ProgressConfigSO.h"

#include "framework/meta/AssetRefJson.h"

namespace Tamblo
{

void ProgressConfigSO::Describe(Engine::Fields<ProgressConfigSO>& InFields)
{
    InFields.Add("Key", &ProgressConfigSO::Key)
        .Add("ProgressItem", &ProgressConfigSO::ProgressItem)
        .Add("Levels", &ProgressConfigSO::Levels);
}

std::optional<ProgressConfigSO> ProgressConfigSO::Parse(std::string_view InText, const std::string& InAddress,
                                                        std::vector<std::string>& OutErrors)
{
    return ReadDataAsset<ProgressConfigSO>(InText, InAddress, OutErrors);
}

int ProgressConfigSO::GetLevel(int InCurrentProgress, int& OutCurrentRequired, int& OutNextRequired) const
{
    OutCurrentRequired = 0;
    OutNextRequired = NoNextRequired;
    int Reached = -1;
    // With levels at 0, 10 and 30, a progress of 10 gives level 1, current 10 and next 30; -5
    // gives -1 with 0 and 0.
    for (std::size_t Index = 0; Index < Levels.size(); ++Index)
    {
        if (InCurrentProgress < Levels[Index].Required)
        {
            OutNextRequired = Levels[Index].Required;
            break;
        }
        Reached = static_cast<int>(Index);
        OutCurrentRequired = Levels[Index].Required;
    }
    return Reached;
}

std::optional<glm::ivec2> ProgressConfigSO::GetExpValesForLevel(int InLevel) const
{
    // The last level has no successor: with three levels, only 0 and 1 pass.
    if (InLevel < 0 || InLevel + 1 >= static_cast<int>(Levels.size()))
        return std::nullopt;
    const auto Index = static_cast<std::size_t>(InLevel);
    return glm::ivec2(Levels[Index].Required, Levels[Index + 1].Required);
}

const Item* ProgressConfigSO::GetReward(int InLevelIndex) const
{
    if (InLevelIndex < 0 || InLevelIndex >= static_cast<int>(Levels.size()))
        return nullptr;
    return &Levels[static_cast<std::size_t>(InLevelIndex)].Reward;
}

} // namespace Tamblo
