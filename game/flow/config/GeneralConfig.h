#pragma once
// General settings of the game.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
template <class T>
class Fields;
}

namespace Kelvarn
{

struct GeneralConfig
{
    /// The player level from which the review prompt may be offered after a fight.
    int RateUsShowAfter = 4;

    static void Describe(Engine::Fields<GeneralConfig>& InFields);
    static std::optional<GeneralConfig> Parse(std::string_view InText, const std::string& InAddress,
                                              std::vector<std::string>& OutErrors);
};

} // namespace Kelvarn
