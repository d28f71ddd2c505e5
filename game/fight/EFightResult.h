#pragma once
// How a fight ended. Saved with the last fight's line-up and sent with the combat analytics as its number;
// logs and analytics show the name. NONE counts as a fought combat without a win.

#include <string_view>

namespace Kelvarn
{

enum class EFightResult
{
    NONE = 0,
    EXIT = 1,
    WIN = 2,
    LOSE = 3
};

/// "NONE", "EXIT", "WIN" or "LOSE"; "NONE" for a number outside the list.
constexpr std::string_view ToString(EFightResult InResult)
{
    switch (InResult)
    {
    case EFightResult::EXIT:
        return "EXIT";
    case EFightResult::WIN:
        return "WIN";
    case EFightResult::LOSE:
        return "LOSE";
    case EFightResult::NONE:
        break;
    }
    return "NONE";
}

} // namespace Kelvarn
