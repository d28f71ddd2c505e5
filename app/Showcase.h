#pragma once
// The scene the program shows until the game stands in its place: a few toys built from lit primitives on
// a mat, turning slowly; a horizontal drag turns them by hand. Everything it shows is read from a content
// file; it only builds the draw list, and reads nothing back from it.

#include "engine/core/Json.h"
#include "engine/device/Input.h"
#include "engine/scene/World.h"
#include "engine/visual/DrawList.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KelvarnApp
{

struct ShowcasePiece
{
    std::string Shape = "Box";
    std::string Surface = "Plastic";
    glm::vec3 Position{0.0f};
    glm::vec3 Size{1.0f};
    glm::vec3 Turn{0.0f}; // degrees about x, then y, then z
    glm::vec4 Color{1.0f};
    float Bevel = 0.0f;

    static void Describe(Engine::Fields<ShowcasePiece>& InFields);
};

struct ShowcaseToy
{
    glm::vec3 Position{0.0f};
    float Facing = 0.0f; // degrees about z
    float Shadow = 1.0f; // the shadow's width
    std::vector<ShowcasePiece> Pieces;

    static void Describe(Engine::Fields<ShowcaseToy>& InFields);
};

struct ShowcaseScene
{
    glm::vec4 BackgroundTop{1.0f};
    glm::vec4 BackgroundBottom{1.0f};
    glm::vec3 KeyDirection{0.3f, -0.5f, 1.0f};
    glm::vec3 KeyColor{1.0f};
    glm::vec3 ShadeColor{0.50f, 0.48f, 0.68f};
    glm::vec4 ShadowColor{0.1f, 0.1f, 0.2f, 0.35f};
    float FieldOfView = 38.0f; // degrees, vertical
    float Distance = 20.0f;
    float Pitch = 50.0f;      // degrees above the ground
    float SceneWidth = 10.0f; // what must stay in view across, in world units
    glm::vec3 Target{0.0f};
    float TurnSpeed = 20.0f; // degrees per second
    std::vector<ShowcasePiece> Floor;
    std::vector<ShowcaseToy> Toys;

    static void Describe(Engine::Fields<ShowcaseScene>& InFields);
};

class Showcase final : public Engine::System
{
public:
    /// Reads the scene; none, with the file and the place in it in OutError, when it cannot be read.
    static std::shared_ptr<Showcase> Load(const std::string& InFile, std::string& OutError);

    explicit Showcase(ShowcaseScene InScene) : Scene(std::move(InScene)) {}

    /// Pointer samples for the next frame's input phase.
    void Feed(const std::vector<Engine::Device::PointerSample>& InSamples);
    void SetFrameSize(glm::ivec2 InPixels) { FrameSize = InPixels; }
    const Engine::DrawList& List() const { return Drawn; }

    void Run(Engine::EPhase InPhase, float InDelta) override;

private:
    void ApplyPointer();
    void Build();
    Engine::DrawView MakeView() const;
    void AddPiece(const ShowcasePiece& InPiece, const glm::mat4& InParent);

    ShowcaseScene Scene;
    Engine::DrawList Drawn;
    std::vector<Engine::Device::PointerSample> Pending;
    std::optional<float> DragX;
    glm::ivec2 FrameSize{540, 960};
    float Angle = 0.0f;
    bool bHeld = false;
};

} // namespace KelvarnApp
