/*
 * Turns the checks of one configuration asset into at most one error line. The file name is
 * settled at construction and goes into whichever fault is recorded first; later faults are
 * dropped.
 */
#include "game/flow/config/ConfigCheck.h"

#include "engine/assets/Catalogue.h"

#include <fmt/format.h>

namespace Kelvarn
{

ConfigCheck::ConfigCheck(std::string_view InAddress) : FileName(InAddress)
{
    const std::string Address(InAddress);
    if (const Engine::Catalogue* Assets = Engine::Catalogue::Current())
        FileName = Assets->FileOf(Address).value_or(Address);
}

bool ConfigCheck::Fail(std::string_view InPath, std::string_view InMessage)
{
    if (!FirstFault)
        FirstFault = fmt::format("{}: {}: {}", FileName, InPath, InMessage);
    return false;
}

bool ConfigCheck::CheckCell(std::string_view InPath, glm::ivec2 InCell, glm::ivec2 InBoardSize)
{
    // Cells count from 0, so on a 5 x 5 board (4, 4) passes and (5, 0) fails.
    if (InCell.x >= 0 && InCell.y >= 0 && InCell.x < InBoardSize.x && InCell.y < InBoardSize.y)
        return true;
    return Fail(InPath, fmt::format("the cell ({}, {}) is off the {} x {} board", InCell.x, InCell.y, InBoardSize.x,
                                    InBoardSize.y));
}

} // namespace Kelvarn
