/*
 * Answers questions about the world without changing it: which state the game is in, what the
 * screens show, and at which pixel something stands. Locate hands a target to LocateCell or
 * LocateNamed, or takes its pixel as given, and then holds the result against the window. Screen
 * elements are placed by their laid-out rectangles, world points by the main camera's projection.
 * Nothing is kept between calls, so an answer holds for the frame it was asked in.
 */
#include "tools/pilot/GameView.h"

#include "engine/camera/Camera.h"
#include "engine/core/Json.h"
#include "engine/ui/RectTransform.h"
#include "game/board/MergeGrid.h"
#include "game/flow/state/TheGameMode.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>

namespace KelvarnPilot
{
namespace
{
// The rectangle is x, y, width, height, not two corners: {100, 200, 80, 40} has its centre at
// {140, 220}.
glm::vec2 Centre(const glm::vec4& InRect)
{
    return {InRect.x + InRect.z * 0.5f, InRect.y + InRect.w * 0.5f};
}

// The lower edges belong to the frame and the upper ones do not: in a width of 540, x = 0 is
// inside and x = 540 is outside.
bool IsInside(glm::vec2 InPixel, glm::ivec2 InFrame)
{
    return InPixel.x >= 0.0f && InPixel.y >= 0.0f && InPixel.x < static_cast<float>(InFrame.x) &&
           InPixel.y < static_cast<float>(InFrame.y);
}

// Gives the first root's match that is active together with its parents; when a root's match is
// inactive, the search goes on with the next root.
Engine::Object* FindActive(const Engine::World& InWorld, std::string_view InName)
{
    for (Engine::Object* Root : InWorld.Roots())
        if (Engine::Object* Found = Root->FindDeep(InName); Found && Found->IsActiveInHierarchy())
            return Found;
    return nullptr;
}

// A control matches here even while it is disabled, unlike in LocateEnabledControl, so a script
// can press a greyed button as a player could. Only when no control has the name is the object
// tree searched, and OutError tells an absent object from one that is off the screen.
std::optional<glm::vec2> LocateNamed(const Engine::World& InWorld, const std::string& InName, std::string& OutError)
{
    // A control first, as the screens see it: that is what a player presses.
    for (const Engine::UiSnapshot::Control& Control : InspectScreen(InWorld).Controls)
        if (Control.Name == InName)
            return Centre(Control.Rect);
    const Engine::Object* Found = FindActive(InWorld, InName);
    if (!Found)
    {
        OutError = fmt::format("nothing called \"{}\" is in the game", InName);
        return std::nullopt;
    }
    std::optional<glm::vec2> At = LocateObject(InWorld, *Found);
    if (!At)
        OutError = fmt::format("\"{}\" is not on the screen", InName);
    return At;
}
/// The centre of a board cell as the main camera shows it; only while the board is in play.
std::optional<glm::vec2> LocateCell(const Engine::World& InWorld, glm::ivec2 InCell, std::string& OutError)
{
    const Kelvarn::MergeGrid* Board = InWorld.FindFirst<Kelvarn::MergeGrid>(false);
    const Kelvarn::Grid2D* Model = Board ? Board->Grid2D() : nullptr;
    // The state is checked as well as the grid, because a grid object can be found while the game
    // is in another state. The model must be known before the range check below can use it.
    if (!Model || CurrentState(InWorld) != EGameState::Merge)
    {
        OutError = fmt::format("the board is not in play, so cell:{},{} is nowhere", InCell.x, InCell.y);
        return std::nullopt;
    }
    if (!Model->IsValidGridPos(InCell))
    {
        OutError = fmt::format("cell:{},{} is not on the {}x{} board", InCell.x, InCell.y, Model->Width, Model->Height);
        return std::nullopt;
    }
    const Engine::Camera* Eye = Engine::Camera::Main(InWorld);
    if (!Eye)
    {
        OutError = "there is no camera to see the board";
        return std::nullopt;
    }
    const glm::vec3 Seen = Eye->WorldToScreen(Board->GridToWorld(InCell));
    // A point behind the camera can still project to plausible x and y, so the depth has to be
    // checked before the pixel is used.
    if (Seen.z <= 0.0f)
    {
        OutError = fmt::format("cell:{},{} is behind the camera", InCell.x, InCell.y);
        return std::nullopt;
    }
    return glm::vec2(Seen);
}
} // namespace

std::optional<glm::vec2> LocateObject(const Engine::World& InWorld, const Engine::Object& InObject)
{
    // A screen element's position is its pivot, which need not be its middle, so the laid-out
    // rectangle is used instead. Without a UI system or a rectangle the answer is none; it does
    // not fall back to the camera, which would project screen pixels as if they were world points.
    if (const auto* Rect = InObject.Find<Engine::RectTransform>())
    {
        const Engine::UiSystem* Ui = InWorld.Service<Engine::UiSystem>();
        if (!Ui)
            return std::nullopt;
        const std::optional<glm::vec4> Bounds = Ui->ScreenRect(*Rect);
        return Bounds ? std::optional<glm::vec2>(Centre(*Bounds)) : std::nullopt;
    }
    return LocateWorldPoint(InWorld, InObject.Position());
}

std::optional<glm::vec2> LocateEnabledControl(const Engine::World& InWorld, std::string_view InName)
{
    for (const Engine::UiSnapshot::Control& Control : InspectScreen(InWorld).Controls)
        if (Control.Name == InName && Control.bEnabled)
            return Centre(Control.Rect);
    return std::nullopt;
}

// The cast gives null both when no advertisement service is registered and when it is of another
// type, so either case reads as no card.
std::optional<Platform::OfflineAds::CardState> ShownAdCard(const Engine::World& InWorld)
{
    const auto* Offline = dynamic_cast<const Platform::OfflineAds*>(InWorld.Service<Engine::Device::AdMediation>());
    return Offline ? Offline->Card() : std::nullopt;
}

std::optional<glm::vec2> LocateWorldPoint(const Engine::World& InWorld, const glm::vec3& InPoint)
{
    const Engine::Camera* Eye = Engine::Camera::Main(InWorld);
    if (!Eye)
        return std::nullopt;
    const glm::vec3 Seen = Eye->WorldToScreen(InPoint);
    if (Seen.z <= 0.0f)
        return std::nullopt; // behind the camera
    return glm::vec2(Seen);
}

std::string_view StateName(EGameState InState)
{
    // Indexed by the enum's value, so the names must keep the order of EGameState, and a new state
    // needs its name here and a larger array.
    static constexpr std::array<std::string_view, 3> Names = {"NONE", "MERGE", "FIGHT"};
    return Names[static_cast<std::size_t>(InState)];
}

EGameState CurrentState(const Engine::World& /*InWorld*/)
{
    if (!Kelvarn::TheGameMode::Exist())
        return EGameState::None;
    switch (Kelvarn::TheGameMode::I().CurrentState())
    {
    case Kelvarn::TheGameMode::EState::MERGE:
        return EGameState::Merge;
    case Kelvarn::TheGameMode::EState::FIGHT:
        return EGameState::Fight;
    default:
        return EGameState::None;
    }
}

Engine::UiSnapshot InspectScreen(const Engine::World& InWorld)
{
    const Engine::UiSystem* Ui = InWorld.Service<Engine::UiSystem>();
    return Ui ? Ui->Inspect() : Engine::UiSnapshot();
}

std::string DumpLine(const Engine::World& InWorld)
{
    const Engine::UiSnapshot Shot = InspectScreen(InWorld);
    Engine::Json Dump;
    Dump["state"] = StateName(CurrentState(InWorld));
    // Created as empty arrays first, so that a screen with no labels or controls still prints []
    // and a reader finds both keys.
    Dump["labels"] = Engine::Json::array();
    for (const std::string& Label : Shot.Labels)
        Dump["labels"].push_back(Label);
    Dump["controls"] = Engine::Json::array();
    for (const Engine::UiSnapshot::Control& Control : Shot.Controls)
    {
        Engine::Json Entry;
        Entry["name"] = Control.Name;
        Entry["rect"] = {Control.Rect.x, Control.Rect.y, Control.Rect.z, Control.Rect.w};
        Entry["enabled"] = Control.bEnabled;
        Dump["controls"].push_back(std::move(Entry));
    }
    return Dump.dump();
}

std::optional<glm::vec2> Locate(const Engine::World& InWorld, const Target& InTarget, glm::ivec2 InFrame,
                                std::string& OutError)
{
    std::optional<glm::vec2> At;
    switch (InTarget.Kind)
    {
    case Target::EKind::Cell:
        At = LocateCell(InWorld, InTarget.Cell, OutError);
        break;
    case Target::EKind::Named:
        At = LocateNamed(InWorld, InTarget.Name, OutError);
        break;
    case Target::EKind::Pixel:
        At = InTarget.Pixel;
        break;
    }
    // Targets of each kind pass this check, since a cell or control can be located and still lie
    // beyond the window's edge. When At is already none, the reason set by LocateCell or
    // LocateNamed is left as it is.
    if (At && !IsInside(*At, InFrame))
    {
        OutError = fmt::format("{} is outside the {}x{} window", InTarget.Text(), InFrame.x, InFrame.y);
        return std::nullopt;
    }
    return At;
}

const Engine::Object* ScreenObjectAt(const Engine::World& InWorld, glm::vec2 InPixel)
{
    const Engine::UiSystem* Ui = InWorld.Service<Engine::UiSystem>();
    return Ui ? Ui->Raycast(InPixel) : nullptr;
}

} // namespace KelvarnPilot
