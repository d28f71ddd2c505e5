#pragma once
// The checks of the configuration beyond its form: what the game cannot run with, such as a unit without
// levels or a cell off the board. The first fault found is kept as the one line that names the file, the
// JSON path in it and what is wrong: "config/AllUnits.json: /Units/2/Data: the unit has no levels".

#include <glm/vec2.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace Kelvarn
{

class ConfigCheck
{
public:
    /// Checks of the file that the catalogue lists under InAddress (the address itself when it lists none).
    explicit ConfigCheck(std::string_view InAddress);

    /// Records a fault at InPath unless one was found before; always false, so a check can return it.
    bool Fail(std::string_view InPath, std::string_view InMessage);
    /// Fails at InPath unless InCell lies on a board of InBoardSize columns and rows.
    bool CheckCell(std::string_view InPath, glm::ivec2 InCell, glm::ivec2 InBoardSize);
    bool Ok() const { return !FirstFault; }
    const std::optional<std::string>& Fault() const { return FirstFault; }
    const std::string& File() const { return FileName; }

private:
    std::string FileName;
    std::optional<std::string> FirstFault;
};

} // namespace Kelvarn
