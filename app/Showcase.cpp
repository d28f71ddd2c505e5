/*
 * Loads a scene of toys built from simple shapes and draws it as a turntable that a drag can turn.
 * Load reads and checks the file, so a Showcase made by it holds known names. Feed gathers pointer
 * samples, and Run uses them in the Input phase and rebuilds the whole draw list in the Draw
 * phase. Angle, in degrees, is what links the two: dragging and the steady turn both change it,
 * and Build adds it to the facing of each toy.
 */
#include "app/Showcase.h"

#include "engine/visual/VisualJson.h"

#include "engine/core/JsonFields.h"

#include <glm/gtc/matrix_transform.hpp>

#include <nlohmann/json.hpp>

#include <array>
#include <fstream>
#include <sstream>

namespace KelvarnApp
{
namespace
{
// The engine's own names of shapes and surfaces, as content files write them.
template <class E>
std::optional<E> ByName(const std::string& InName)
{
    // The place of a name in the list is taken as the enumerator's value, so the list must follow
    // the enum's order from 0 without gaps. Upper and lower case count as different.
    const auto Names = Engine::EnumNames(E{});
    for (std::size_t I = 0; I < Names.size(); ++I)
        if (InName == Names[I])
            return static_cast<E>(I);
    return std::nullopt;
}

/// Names of shapes and surfaces are checked once at load, so drawing never meets a bad one.
bool CheckNames(const std::vector<ShowcasePiece>& InPieces, const std::string& InWhere, std::string& OutError)
{
    // OutError must be empty on entry, because any text in it counts as a failure. Checking stops
    // at the first bad name, and the message gives its place, such as "/Toys/2/Pieces/0/Shape".
    for (std::size_t I = 0; I < InPieces.size(); ++I)
    {
        if (!ByName<Engine::EShape>(InPieces[I].Shape))
            OutError = fmt::format("{}/{}/Shape: no shape is called \"{}\"", InWhere, I, InPieces[I].Shape);
        else if (!ByName<Engine::ESurface>(InPieces[I].Surface))
            OutError = fmt::format("{}/{}/Surface: no surface is called \"{}\"", InWhere, I, InPieces[I].Surface);
        if (!OutError.empty())
            return false;
    }
    return true;
}

// The last factor acts first: a point is scaled, turned about x, y and z, then moved. With size
// (2, 1, 1), a turn of 90 about z and position (1, 0, 0), the point (0.5, 0, 0) goes to (1, 0, 0),
// then (0, 1, 0), then (1, 1, 0).
glm::mat4 Place(const glm::vec3& InPosition, const glm::vec3& InTurn, const glm::vec3& InSize)
{
    glm::mat4 M = glm::translate(glm::mat4(1.0f), InPosition);
    M = glm::rotate(M, glm::radians(InTurn.z), glm::vec3(0, 0, 1));
    M = glm::rotate(M, glm::radians(InTurn.y), glm::vec3(0, 1, 0));
    M = glm::rotate(M, glm::radians(InTurn.x), glm::vec3(1, 0, 0));
    return glm::scale(M, InSize);
}
} // namespace

// These names are the keys of the scene file, so renaming one breaks files already written.
// CheckNames spells out Shape and Surface in its messages and has to follow.
void ShowcasePiece::Describe(Engine::Fields<ShowcasePiece>& InFields)
{
    InFields.Add("Shape", &ShowcasePiece::Shape)
        .Add("Surface", &ShowcasePiece::Surface)
        .Add("Position", &ShowcasePiece::Position)
        .Add("Size", &ShowcasePiece::Size)
        .Add("Turn", &ShowcasePiece::Turn)
        .Add("Color", &ShowcasePiece::Color)
        .Add("Bevel", &ShowcasePiece::Bevel);
}

void ShowcaseToy::Describe(Engine::Fields<ShowcaseToy>& InFields)
{
    InFields.Add("Position", &ShowcaseToy::Position)
        .Add("Facing", &ShowcaseToy::Facing)
        .Add("Shadow", &ShowcaseToy::Shadow)
        .Add("Pieces", &ShowcaseToy::Pieces);
}

void ShowcaseScene::Describe(Engine::Fields<ShowcaseScene>& InFields)
{
    InFields.Add("BackgroundTop", &ShowcaseScene::BackgroundTop)
        .Add("BackgroundBottom", &ShowcaseScene::BackgroundBottom)
        .Add("KeyDirection", &ShowcaseScene::KeyDirection)
        .Add("KeyColor", &ShowcaseScene::KeyColor)
        .Add("ShadeColor", &ShowcaseScene::ShadeColor)
        .Add("ShadowColor", &ShowcaseScene::ShadowColor)
        .Add("FieldOfView", &ShowcaseScene::FieldOfView)
        .Add("Distance", &ShowcaseScene::Distance)
        .Add("Pitch", &ShowcaseScene::Pitch)
        .Add("SceneWidth", &ShowcaseScene::SceneWidth)
        .Add("Target", &ShowcaseScene::Target)
        .Add("TurnSpeed", &ShowcaseScene::TurnSpeed)
        .Add("Floor", &ShowcaseScene::Floor)
        .Add("Toys", &ShowcaseScene::Toys);
}

std::shared_ptr<Showcase> Showcase::Load(const std::string& InFile, std::string& OutError)
{
    std::ifstream Stream(InFile);
    if (!Stream)
    {
        OutError = fmt::format("{}: cannot be read", InFile);
        return nullptr;
    }
    std::stringstream Text;
    Text << Stream.rdbuf();
    // The last argument turns exceptions off, so bad text comes back as a discarded value that the
    // next check catches.
    const Engine::Json Parsed = Engine::Json::parse(Text.str(), nullptr, false);
    if (Parsed.is_discarded())
    {
        OutError = fmt::format("{}: is not JSON", InFile);
        return nullptr;
    }
    ShowcaseScene Scene;
    Engine::JsonReader Reader(InFile, true);
    if (!Engine::ReadJson(Parsed, Scene, Reader))
    {
        OutError = Reader.FirstError();
        return nullptr;
    }
    if (!CheckNames(Scene.Floor, InFile + ": /Floor", OutError))
        return nullptr;
    // Each toy has its own list of pieces, so its index goes into the path of the message.
    for (std::size_t I = 0; I < Scene.Toys.size(); ++I)
        if (!CheckNames(Scene.Toys[I].Pieces, fmt::format("{}: /Toys/{}/Pieces", InFile, I), OutError))
            return nullptr;
    return std::make_shared<Showcase>(std::move(Scene));
}

// Samples are added in order and wait for the next Input phase, so several calls before it lose
// nothing.
void Showcase::Feed(const std::vector<Engine::Device::PointerSample>& InSamples)
{
    Pending.insert(Pending.end(), InSamples.begin(), InSamples.end());
}

void Showcase::Run(Engine::EPhase InPhase, float InDelta)
{
    if (InPhase == Engine::EPhase::Input)
    {
        ApplyPointer();
        return;
    }
    if (InPhase != Engine::EPhase::Draw)
        return;
    // The steady turn rests while the pointer is down, so the toys follow the drag alone.
    if (!bHeld)
        Angle += Scene.TurnSpeed * InDelta;
    Build();
}

void Showcase::ApplyPointer()
{
    using EKind = Engine::Device::PointerSample::EKind;
    for (const Engine::Device::PointerSample& Sample : Pending)
    {
        if (Sample.Kind == EKind::Down)
        {
            bHeld = true;
            // Remembers where the drag starts, so pressing down does not itself turn anything.
            DragX = Sample.Position.x;
            continue;
        }
        // Moves without a press are passed over, so a mouse that just hovers turns nothing. On a
        // frame 540 pixels wide, a move of 135 to the right adds 360 * 135 / 540 = 90 degrees.
        if (Sample.Kind == EKind::Move && bHeld && DragX)
        {
            // A drag across the whole frame turns the toys once round.
            Angle += 360.0f * (Sample.Position.x - *DragX) / static_cast<float>(std::max(1, FrameSize.x));
            // The next move is measured from here; if the start were kept, the earlier part of the
            // drag would be added again with each move.
            DragX = Sample.Position.x;
            continue;
        }
        if (Sample.Kind == EKind::Up || Sample.Kind == EKind::Cancel)
        {
            bHeld = false;
            DragX.reset();
        }
    }
    // Without this the same samples would be applied again in the next Input phase.
    Pending.clear();
}

Engine::DrawView Showcase::MakeView() const
{
    Engine::DrawView View;
    // The height is held at 1 or more, so a frame without height does not divide by zero.
    const float Aspect = static_cast<float>(FrameSize.x) / static_cast<float>(std::max(1, FrameSize.y));
    // Half the height that the view covers at a distance of 1; times the aspect it gives half the
    // width.
    const float HalfHeight = std::tan(glm::radians(Scene.FieldOfView) * 0.5f);
    // Back off until the scene's width fits a narrow window too.
    const float Fits = Scene.SceneWidth * 0.5f / (HalfHeight * Aspect);
    // With a field of view of 60, a frame of 540 by 960 and a scene 6 wide, Fits is 3 / (0.577 *
    // 0.5625), about 9.24. A set distance of 8 then gives way to 9.24, while one of 12 stays.
    const float Distance = std::max(Scene.Distance, Fits);
    const float Pitch = glm::radians(Scene.Pitch);
    // The viewer stands on the +y side, above the ground; up is -z.
    View.Eye = Scene.Target + Distance * glm::vec3(0.0f, std::cos(Pitch), -std::sin(Pitch));
    View.View = glm::lookAt(View.Eye, Scene.Target, glm::vec3(0.0f, 0.0f, -1.0f));
    // The far plane moves out with the distance, so backing off for a narrow window does not cut
    // the scene away.
    View.Projection = glm::perspective(glm::radians(Scene.FieldOfView), Aspect, 0.5f, Distance * 4.0f);
    return View;
}

void Showcase::AddPiece(const ShowcasePiece& InPiece, const glm::mat4& InParent)
{
    Engine::DrawShape Shape;
    Shape.Transform = InParent * Place(InPiece.Position, InPiece.Turn, InPiece.Size);
    Shape.Color = InPiece.Color;
    Shape.Detail.x = InPiece.Bevel;
    // Load has already checked both names, so the fallbacks to Box and Plastic matter only for a
    // scene that did not come through it.
    Shape.Shape = ByName<Engine::EShape>(InPiece.Shape).value_or(Engine::EShape::Box);
    Shape.Surface = ByName<Engine::ESurface>(InPiece.Surface).value_or(Engine::ESurface::Plastic);
    Drawn.Shapes.push_back(Shape);
}

void Showcase::Build()
{
    // Shapes and passes are appended below, so the last frame's must go first.
    Drawn.Clear();
    Drawn.ScreenSize = glm::vec2(FrameSize);
    Drawn.BackgroundTop = Scene.BackgroundTop;
    Drawn.BackgroundBottom = Scene.BackgroundBottom;
    Drawn.Light.KeyDirection = Scene.KeyDirection;
    Drawn.Light.KeyColor = Scene.KeyColor;
    Drawn.Light.ShadeColor = Scene.ShadeColor;

    for (const ShowcasePiece& Piece : Scene.Floor)
        AddPiece(Piece, glm::mat4(1.0f));
    for (const ShowcaseToy& Toy : Scene.Toys)
    {
        Engine::DrawShape Shadow;
        Shadow.Shape = Engine::EShape::BlobShadow;
        // The shadow takes the toy's position and one size for all axes but no turn, so it stays
        // still while the toy spins.
        Shadow.Transform = glm::scale(glm::translate(glm::mat4(1.0f), Toy.Position), glm::vec3(Toy.Shadow));
        Shadow.Color = Scene.ShadowColor;
        Drawn.Shapes.push_back(Shadow);
        // Moves to the toy's place and turns there about the vertical axis, so each toy spins on
        // its own spot instead of circling the scene's middle. A facing of 30 with an Angle of 90
        // gives 120 degrees.
        const glm::mat4 Stand = glm::rotate(glm::translate(glm::mat4(1.0f), Toy.Position),
                                            glm::radians(Toy.Facing + Angle), glm::vec3(0.0f, 0.0f, 1.0f));
        for (const ShowcasePiece& Piece : Toy.Pieces)
            AddPiece(Piece, Stand);
    }

    Engine::DrawPass Pass;
    Pass.Kind = Engine::DrawPass::EKind::Scene;
    Pass.View = MakeView();
    // Counted after the last shape is added, so the floor, the shadows and the toys are all in the
    // number.
    Pass.ShapeCount = static_cast<std::uint32_t>(Drawn.Shapes.size());
    Drawn.Passes.push_back(Pass);
}

} // namespace KelvarnApp
