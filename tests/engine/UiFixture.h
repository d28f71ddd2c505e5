/*
 * Builds the stage that screen tests run on. FakeFonts goes to the UI system as its rasterizer, so
 * text sizes follow from simple arithmetic and not from a font file. UiFixture installs the UI and
 * the pointer into one world and then sets a 1080 by 1920 window. A test builds elements with the
 * Make helpers, queues pointer samples with Send, steps the world with Frame or Draw, and then
 * reads List or the screen rectangles. Of the helpers, just Frame and Draw step the world.
 */
#pragma once
// A world with screens and a pointer on the headless clock, a font rasterizer with fixed metrics, and short
// ways to build screen elements.

#include "engine/camera/Camera.h"
#include "engine/device/Renderer.h"
#include "engine/input/Pointer.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/visual/DrawList.h"
#include "engine/visual/DrawListBuilder.h"
#include "engine/visual/TextureTable.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace UiTest
{

/// Every glyph is half as wide as the font is high and fully covered; lines are 1.25 sizes apart, the ascent
/// is 0.8 of the size. An outline widens the bitmap by the outline on each side.
class FakeFonts final : public Engine::Device::FontRasterizer
{
public:
    struct Face
    {
        int Pixels = 0;
        int Outline = 0;
    };
    // The handle OpenFace gives out is an index into this list, so entries must not be removed or
    // reordered while a handle is in use.
    std::vector<Face> Faces;
    std::vector<char32_t> Rasterised;
    // Mutable because Advance is const and still has to log its call.
    mutable std::vector<char32_t> Measured;

    std::optional<int> OpenFace(const std::string& InFile, int InPixelSize, int InOutline) override
    {
        if (InFile == "missing.ttf")
            return std::nullopt;
        // Opening the same file and size again adds another entry and gives a new handle; the
        // first success returns 0. A refused file leaves no entry.
        Faces.push_back({InPixelSize, InOutline});
        return static_cast<int>(Faces.size()) - 1;
    }
    float LineHeight(int InFace) const override { return 1.25f * static_cast<float>(Faces[InFace].Pixels); }
    float Ascent(int InFace) const override { return 0.8f * static_cast<float>(Faces[InFace].Pixels); }
    float Kerning(int, char32_t, char32_t) const override { return 0.0f; }
    float Advance(int InFace, char32_t InCodepoint) const override
    {
        Measured.push_back(InCodepoint);
        return 0.5f * static_cast<float>(Faces[InFace].Pixels);
    }
    std::optional<Engine::Device::GlyphBitmap> Glyph(int InFace, char32_t InCodepoint) override
    {
        Rasterised.push_back(InCodepoint);
        const Face& F = Faces[InFace];
        Engine::Device::GlyphBitmap G;
        G.Advance = 0.5f * static_cast<float>(F.Pixels);
        // A space keeps its advance but gets no bitmap: size and coverage stay at GlyphBitmap's
        // defaults. It is logged in Rasterised all the same.
        if (InCodepoint == U' ')
            return G;
        // At 20 pixels with an outline of 1 the bitmap is 10 + 2 = 12 wide and 16 + 2 = 18 high,
        // with offsets -1 and -17, while the advance stays 10: the outline grows the picture but
        // not the spacing. Integer division drops the half at odd sizes, so 15 pixels give a width
        // of 7 against an advance of 7.5.
        G.Width = F.Pixels / 2 + 2 * F.Outline;
        G.Height = static_cast<int>(0.8f * static_cast<float>(F.Pixels)) + 2 * F.Outline;
        G.OffsetX = -F.Outline;
        G.OffsetY = -static_cast<int>(0.8f * static_cast<float>(F.Pixels)) - F.Outline;
        G.Coverage.assign(static_cast<std::size_t>(G.Width) * G.Height, 200);
        return G;
    }
};

class UiFixture : public ::testing::Test
{
protected:
    // Members are initialised in the order they are declared, so Fonts and TheWorld must stay
    // above the three references taken from them. Eye is already null when the body calls
    // SetWindow.
    UiFixture()
        : Ui(Engine::UiSystem::Install(TheWorld, &Fonts)), Mouse(Engine::Pointer::Install(TheWorld)),
          List(Engine::DrawListBuilder::Of(TheWorld).List())
    {
        Ui.SetDefaultFont("font.ttf");
        SetWindow(1080, 1920);
    }

    // Keeps the display and the camera's viewport at one size. MakeCamera reads the size back from
    // Ui, so the window may be set before or after the camera is made.
    void SetWindow(int InWidth, int InHeight)
    {
        Engine::Device::DisplayInfo Display;
        Display.Width = InWidth;
        Display.Height = InHeight;
        Ui.SetDisplay(Display);
        if (Eye)
            Eye->SetViewportSize({static_cast<float>(InWidth), static_cast<float>(InHeight)});
    }

    void Frame() { TheWorld.Step(1.0f / 60.0f); }

    /// A frame, after which List holds what it drew.
    void Draw() { Frame(); }

    Engine::Object& MakeCanvas(std::string InName = "Screen")
    {
        Engine::Object& O = TheWorld.Create(std::move(InName));
        O.Add<Engine::RectTransform>();
        O.Add<Engine::Canvas>();
        return O;
    }

    Engine::RectTransform& MakeRect(Engine::Object& InParent, std::string InName, glm::vec2 InAnchorMin,
                                    glm::vec2 InAnchorMax, glm::vec2 InPivot, glm::vec2 InPosition, glm::vec2 InSize)
    {
        Engine::Object& O = TheWorld.Create(std::move(InName), &InParent);
        auto& R = O.Add<Engine::RectTransform>();
        R.AnchorMin = InAnchorMin;
        R.AnchorMax = InAnchorMax;
        R.Pivot = InPivot;
        R.AnchoredPosition = InPosition;
        R.SizeDelta = InSize;
        return R;
    }

    /// A centred box of InSize with a solid image.
    Engine::Image& MakeBox(Engine::Object& InParent, std::string InName, glm::vec2 InPosition, glm::vec2 InSize)
    {
        // Both anchors and the pivot in the middle make InPosition the offset from the parent's
        // centre to the box's centre.
        auto& R = MakeRect(InParent, std::move(InName), glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), InPosition,
                           InSize);
        return R.Owner().Add<Engine::Image>();
    }

    /// A camera on the +y side, above the ground, looking at the origin.
    Engine::Camera& MakeCamera()
    {
        Engine::Object& O = TheWorld.Create("MainCamera");
        O.Tags.push_back("MainCamera");
        O.LocalPosition = {0.0f, 12.0f, -14.0f};
        // Eye moves to the newest camera, so after a second call SetWindow resizes that one alone.
        Eye = &O.Add<Engine::Camera>();
        Eye->LookAt(glm::vec3(0.0f));
        const Engine::Device::DisplayInfo& D = Ui.Display();
        Eye->SetViewportSize({static_cast<float>(D.Width), static_cast<float>(D.Height)});
        return *Eye;
    }

    // Gives x, y, width and height, or -1 in all four when the object has no RectTransform or the
    // UI has no rectangle for it.
    glm::vec4 RectOf(const Engine::Object& InObject) const
    {
        const auto* R = InObject.Find<Engine::RectTransform>();
        return R ? Ui.ScreenRect(*R).value_or(glm::vec4(-1.0f)) : glm::vec4(-1.0f);
    }
    // A rectangle of (100, 200, 40, 60) gives (120, 230). The -1 fallback of RectOf is not
    // filtered out and comes through as (-1.5, -1.5).
    glm::vec2 CentreOf(const Engine::Object& InObject) const
    {
        const glm::vec4 R = RectOf(InObject);
        return glm::vec2(R.x + R.z * 0.5f, R.y + R.w * 0.5f);
    }

    void Send(Engine::Device::PointerSample::EKind InKind, glm::vec2 InAt) { Mouse.Queue({InKind, InAt}); }

    FakeFonts Fonts;
    Engine::World TheWorld;
    Engine::UiSystem& Ui;
    Engine::Pointer& Mouse;
    const Engine::DrawList& List;
    Engine::Camera* Eye = nullptr;
};

// EXPECT_NEAR does not stop the test, so one call can report several wrong components.
inline void ExpectRect(const glm::vec4& InActual, const glm::vec4& InExpected, float InTolerance = 0.01f)
{
    for (int I = 0; I < 4; ++I)
        EXPECT_NEAR(InActual[I], InExpected[I], InTolerance) << "component " << I;
}

} // namespace UiTest
