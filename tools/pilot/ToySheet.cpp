/*
 * Builds a grid of toys in a world and draws it as one picture. Make creates a tile object for
 * each look, unit and visual level and records it in Placed; Draw then walks Placed and gives each
 * tile its own camera and viewport, so the layout in the world and the layout in the picture are
 * independent. RunSheet ties the steps together: make, idle, open an offscreen renderer, draw,
 * write the PNG.
 */
#include "tools/pilot/ToySheet.h"

#include "app/ContentWorld.h"
#include "engine/assets/Catalogue.h"
#include "engine/assets/Template.h"
#include "engine/core/Preferences.h"
#include "engine/visual/DrawListBuilder.h"
#include "engine/visual/Model.h"
#include "engine/visual/Shape.h"
#include "game/flow/unit/FightUnitVisual.h"
#include "platform/desktop/AssetFolder.h"
#include "platform/desktop/SdlWindow.h"

#include <fmt/format.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <ostream>

namespace KelvarnPilot
{
namespace
{
/// Far enough apart that no toy reaches into another's tile.
constexpr float Spacing = 20.0f;
/// The board's camera: its lens and how far it looks down.
constexpr float FieldOfView = 38.0f;
constexpr float Pitch = 57.0f;
/// The toys on the board turn a little towards the middle of the screen.
constexpr float FrontTurn = 20.0f;
// Half a turn on from FrontTurn: 20 + 180.
constexpr float BackTurn = 200.0f;
/// A board cell's paper and the ink between the tiles.
constexpr Engine::Rgba CellPaper(1.0f, 0.965f, 0.89f);
constexpr glm::vec4 Ink(0.137f, 0.161f, 0.275f, 1.0f);

/// A toy of the visual at InAddress standing on a patch of cell under a tile object at InPosition.
Engine::Object* PlaceToy(Engine::World& InWorld, const std::string& InAddress, const glm::vec3& InPosition,
                         float InTurnDegrees, std::string& OutError)
{
    // The floor is created before the toy, so that the toy is the last child of the tile. Make
    // relies on this order when it takes Children().back() as the toy to paint.
    Engine::Object& Tile = InWorld.Create(InAddress);
    Tile.LocalPosition = InPosition;
    Engine::Object& Floor = InWorld.Create("Floor", &Tile);
    Floor.LocalPosition = glm::vec3(0.0f, 0.0f, 0.15f);
    Floor.LocalScale = glm::vec3(Spacing * 0.9f, Spacing * 0.9f, 0.3f);
    Engine::Shape& Mat = Floor.Add<Engine::Shape>();
    Mat.Kind = Engine::EShape::Box;
    Mat.Color = CellPaper;
    const std::shared_ptr<const Engine::Template> Loaded = Engine::Catalogue::Current()->LoadTemplate(InAddress);
    Engine::Object* Toy = Loaded ? Engine::Catalogue::Current()->InstantiateNow(*Loaded, &Tile) : nullptr;
    if (!Toy)
    {
        OutError = fmt::format("the visual {} cannot be made", InAddress);
        return nullptr;
    }
    Toy->LocalRotation = glm::angleAxis(glm::radians(InTurnDegrees), glm::vec3(0.0f, 0.0f, 1.0f));
    return &Tile;
}

/// Paints the toy's accent in the side that its look fights for against a new player's team.
void PaintOtherSide(Engine::Object& InToy, const char* InLook)
{
    const Kelvarn::FightUnitVisual* Visual = InToy.Find<Kelvarn::FightUnitVisual>();
    Engine::Model* Look = InToy.Find<Engine::Model>();
    // A toy without either component keeps the accent it has.
    if (!Visual || !Look)
        return;
    // Wrapped in a string_view to compare the text; two plain char pointers would compare
    // addresses.
    const bool bPlushy = std::string_view(InLook) == "Plushy";
    Look->SetAccent(bPlushy ? Visual->EnemyAccent : Visual->PlayerAccent);
}
} // namespace

Engine::DrawView BoardView(const glm::vec3& InTarget, float InFrame, const glm::vec4& InViewport)
{
    // The distance at which InFrame units fill the height of the viewport, as the lens angle is
    // vertical. A frame of 4 units gives 4 / (2 * tan 19°), about 5.8 units.
    const float Distance = InFrame / (2.0f * std::tan(glm::radians(FieldOfView * 0.5f)));
    // Up is negative z in this world. For a distance of 5.8 the eye therefore ends up about 3.2
    // units towards +y and 4.9 units above the target.
    const glm::vec3 Forward(0.0f, -std::cos(glm::radians(Pitch)), std::sin(glm::radians(Pitch)));
    Engine::DrawView View;
    View.Eye = InTarget - Forward * Distance;
    View.View = glm::lookAt(View.Eye, InTarget, glm::vec3(0.0f, 0.0f, -1.0f));
    View.Projection = glm::perspective(glm::radians(FieldOfView), InViewport.z / InViewport.w, 0.3f, 200.0f);
    View.Viewport = InViewport;
    return View;
}

std::string UnitVisualAddress(const char* InLook, const char* InUnit, int InLevel)
{
    return fmt::format("Assets/_Kelvarn/RUVA/Prefabs/UnitVisuals/{}/UnitVisual_{}_{}.prefab", InLook, InUnit, InLevel);
}

std::unique_ptr<ToySheet> ToySheet::Make(Engine::World& InWorld, const std::string& InAssets,
                                         const ToySheetOptions& InOptions, std::string& OutError)
{
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<ToySheet> Made(new ToySheet(InWorld, InOptions));
    Engine::World& World = InWorld;
    World.SetService(std::make_shared<Engine::Preferences>(nullptr));
    KelvarnApp::InstallContentServices(World, InAssets, "", nullptr);
    int Row = 0;
    for (const char* Look : SheetLooks)
        for (const SheetUnit& Unit : SheetUnits)
        {
            // The top level is included: U_ONE with a maximum of 8 makes nine tiles, which is
            // exactly ToySheet::Columns. A unit with more levels needs a larger Columns, or its
            // last tiles fall outside the picture.
            for (int Level = 0; Level <= Unit.MaxVisualLevel; ++Level)
            {
                const glm::vec3 Spot(static_cast<float>(Level) * Spacing, static_cast<float>(Row) * Spacing, 0.0f);
                Engine::Object* Tile = PlaceToy(World, UnitVisualAddress(Look, Unit.Id, Level), Spot,
                                                InOptions.bBacks ? BackTurn : FrontTurn, OutError);
                if (!Tile)
                    return nullptr;
                if (InOptions.bOtherSide)
                    PaintOtherSide(*Tile->Children().back(), Look);
                Made->Placed.push_back({Look, Unit.Id, Level, Row, Tile});
            }
            // Rows run through all the units of one look before the next look, so Plastic takes
            // rows 0 to 4 and Plushy 5 to 9.
            ++Row;
        }
    return Made;
}

int ToySheet::TilePixels() const
{
    // At zoom 1 this is 4 * 32 = 128 pixels, which makes the sheet 1152 x 1280.
    return static_cast<int>(std::lround(TileUnits * BoardPixelsPerUnit * Options.Zoom));
}

void ToySheet::Idle(float InSeconds)
{
    // Time passes in fixed steps of a sixtieth of a second, so half a second is 30 steps.
    const int Frames = static_cast<int>(std::lround(InSeconds * 60.0f));
    for (int I = 0; I < Frames; ++I)
        World.Step(1.0f / 60.0f);
}

void ToySheet::Draw(Platform::GlesRenderer& InRenderer)
{
    Engine::DrawListBuilder& Drawing = Engine::DrawListBuilder::Of(World);
    Drawing.List().BackgroundTop = Drawing.List().BackgroundBottom = Ink;
    const int Tile = TilePixels();
    for (const Cell& C : Placed)
    {
        // This compares pointers, not text. It finds its unit because Make copied C.Unit from this
        // same table; a cell filled with a name from elsewhere would leave find_if at the end,
        // which is then dereferenced.
        const SheetUnit& Unit = *std::find_if(SheetUnits.begin(), SheetUnits.end(),
                                              [&](const SheetUnit& InUnit) { return InUnit.Id == C.Unit; });
        // Viewports count from the bottom left, so the row is flipped: at 128 pixels a tile, row 0
        // starts at 9 * 128 = 1152 and is the top row. Each tile is one pixel short in both
        // directions, which lets the ink show as a line between tiles.
        const glm::vec4 Viewport(static_cast<float>(C.Level * Tile), static_cast<float>((Rows - 1 - C.Row) * Tile),
                                 static_cast<float>(Tile - 1), static_cast<float>(Tile - 1));
        // Aims above the floor, at 0.4 of the toy's height; for U_BOSS that is 2.08 units up.
        const glm::vec3 Target = C.Tile->Position() + glm::vec3(0.0f, 0.0f, -0.4f * Unit.Height);
        // Only a toy taller than TileUnits widens the frame. U_BOSS frames 5.2 units, so at zoom 1
        // it is drawn at about 25 pixels a unit instead of 32.
        Drawing.AddPass(BoardView(Target, std::max(TileUnits, Unit.Height), Viewport), *C.Tile);
    }
    Drawing.List().ScreenSize = glm::vec2(Size());
    InRenderer.Draw(Drawing.List(), Drawing.Textures(), Drawing.Meshes());
}

int RunSheet(const ToySheetOptions& InOptions, const std::string& InFile, std::ostream& InErr)
{
    const std::string Program = Platform::ProgramFolder();
    const std::optional<std::string> Assets = Platform::FindAssetFolder(Program);
    if (!Assets)
    {
        InErr << fmt::format("kelvarn-pilot: the game's assets are missing: no assets folder beside {}\n", Program);
        return 1;
    }
    std::string Error;
    // Declared before the sheet, which keeps a reference to it, so that it is destroyed after the
    // sheet.
    Engine::World World;
    std::unique_ptr<ToySheet> Sheet = ToySheet::Make(World, *Assets, InOptions, Error);
    if (!Sheet)
    {
        InErr << "kelvarn-pilot: " << Error << '\n';
        return 1;
    }
    Sheet->Idle(0.5f);
    Platform::WindowOptions Window;
    Window.Size = Sheet->Size();
    Window.bOffscreen = true;
    Window.bVsync = false;
    std::unique_ptr<Platform::SdlWindow> Offscreen = Platform::SdlWindow::Open(Window, Error);
    // The renderer is created from the window and declared after it, so it goes first on return.
    // When the window does not open, the null renderer carries that failure to the check below,
    // with the window's reason still in Error.
    std::unique_ptr<Platform::GlesRenderer> Renderer =
        Offscreen ? Platform::GlesRenderer::Create(*Offscreen, Error) : nullptr;
    if (!Renderer)
    {
        InErr << "kelvarn-pilot: no picture can be drawn: " << Error << '\n';
        return 1;
    }
    Sheet->Draw(*Renderer);
    if (!Renderer->WritePng(InFile))
    {
        InErr << fmt::format("kelvarn-pilot: the picture could not be written to {}\n", InFile);
        return 1;
    }
    return 0;
}

} // namespace KelvarnPilot
