#pragma once
// Every unit visual on one picture, as the board shows it: a row per look and unit (Plastic, then Plushy; U_ONE
// to U_BOSS), its visual levels side by side from level 0, each toy on a patch of board cell, seen through the
// game's lens at the size it stands on a 540 x 960 board. Toys wear the side a new player meets them on (plush
// the player's, plastic the enemy's), or the other one.

#include "engine/scene/World.h"
#include "engine/visual/DrawList.h"
#include "platform/desktop/GlesRenderer.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KelvarnPilot
{

struct SheetUnit
{
    const char* Id;
    int MaxVisualLevel;
    /// About how tall the toy stands, in world units: where its tile aims.
    float Height;
};

inline constexpr std::array<SheetUnit, 5> SheetUnits = {{
    {"U_ONE", 8, 2.4f},
    {"U_TWO", 7, 2.6f},
    {"U_THREE", 6, 2.0f},
    {"U_FOUR", 5, 3.4f},
    {"U_BOSS", 4, 5.2f},
}};
inline constexpr std::array<const char*, 2> SheetLooks = {"Plastic", "Plushy"};

std::string UnitVisualAddress(const char* InLook, const char* InUnit, int InLevel);

/// The board camera's view (its lens, looking down from the +y side), framing InFrame units around InTarget in
/// InViewport (pixels from the bottom left).
Engine::DrawView BoardView(const glm::vec3& InTarget, float InFrame, const glm::vec4& InViewport);

struct ToySheetOptions
{
    /// Pixels a world unit takes at zoom 1: what it takes on a 540 x 960 board.
    float Zoom = 1.0f;
    /// Turned away from the camera, as the player sees their own army march.
    bool bBacks = false;
    /// Each look in the side it fights for against a new player's team instead.
    bool bOtherSide = false;
};

class ToySheet
{
public:
    /// World units a tile frames; a row of toys too tall for it frames their height, at a smaller scale.
    static constexpr float TileUnits = 4.0f;
    /// Pixels a world unit takes on the board at 540 x 960.
    static constexpr float BoardPixelsPerUnit = 32.0f;
    static constexpr int Columns = 9;
    static constexpr int Rows = static_cast<int>(SheetUnits.size() * SheetLooks.size());

    struct Cell
    {
        const char* Look;
        const char* Unit;
        int Level;
        int Row;
        Engine::Object* Tile;
    };

    /// The 70 visuals placed in InWorld, an empty world that outlives the sheet, given the content over InAssets;
    /// none, with the reason in OutError, when a visual cannot be made.
    static std::unique_ptr<ToySheet> Make(Engine::World& InWorld, const std::string& InAssets,
                                          const ToySheetOptions& InOptions, std::string& OutError);

    /// The picture's size in pixels.
    glm::ivec2 Size() const { return {Columns * TilePixels(), Rows * TilePixels()}; }
    int TilePixels() const;
    const std::vector<Cell>& Cells() const { return Placed; }
    /// Lets the toys idle for InSeconds of game time.
    void Idle(float InSeconds);
    /// Draws the sheet over the whole frame of InRenderer, which must be Size() large.
    void Draw(Platform::GlesRenderer& InRenderer);

private:
    ToySheet(Engine::World& InWorld, const ToySheetOptions& InOptions) : World(InWorld), Options(InOptions) {}

    Engine::World& World;
    ToySheetOptions Options;
    std::vector<Cell> Placed;
};

/// kelvarn-pilot sheet: draws the sheet into InFile in an offscreen window; 0, or 1 with one line on InErr.
int RunSheet(const ToySheetOptions& InOptions, const std::string& InFile, std::ostream& InErr);

} // namespace KelvarnPilot
