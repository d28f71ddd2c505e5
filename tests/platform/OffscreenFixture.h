/*
 * Gives each test its own window and GL ES renderer, and skips the test where no window can be
 * opened. A test fills a list from MakeList with shapes or quads, adds the batches and passes that
 * cover them, and hands it to Draw, which renders it and reads the frame back as a Picture. The
 * pass and batch helpers measure the list as it stands when they are called, so the contents must
 * go in first.
 */
#pragma once
// An offscreen window and renderer for tests that draw, with helpers that read the picture back.
// Positions are frame pixels as the draw list gives them: origin bottom-left, y up.

#include "engine/visual/DrawList.h"
#include "engine/visual/MeshTable.h"
#include "engine/visual/Rgba.h"
#include "engine/visual/TextureTable.h"
#include "platform/desktop/GlesRenderer.h"
#include "platform/desktop/SdlWindow.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace PlatformTest
{

using Rgba = std::array<int, 4>;

// A frame read back as four bytes per pixel, with the top row first in Pixels.
struct Picture
{
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels;

    Rgba At(int InX, int InY) const
    {
        // InY counts up from the bottom while the rows run down from the top, hence the flip: in a
        // 160 by 160 picture At(0, 0) starts at byte 159 * 160 * 4 = 101760. Nothing is checked
        // here, so both coordinates must lie inside the picture.
        const std::size_t I = (static_cast<std::size_t>(Height - 1 - InY) * Width + InX) * 4;
        return {Pixels[I], Pixels[I + 1], Pixels[I + 2], Pixels[I + 3]};
    }
    float Brightness(int InX, int InY) const
    {
        const Rgba C = At(InX, InY);
        // The weights add up to 1, so the result keeps the 0 to 255 range and a grey of 51 gives
        // 51.
        return 0.299f * C[0] + 0.587f * C[1] + 0.114f * C[2];
    }
};

// The largest difference in one colour channel, with alpha left out: {51, 51, 51, 255} against
// {60, 40, 51, 0} gives 11.
inline int Distance(const Rgba& InA, const Rgba& InB)
{
    int Most = 0;
    for (int I = 0; I < 3; ++I)
        Most = std::max(Most, std::abs(InA[I] - InB[I]));
    return Most;
}

class OffscreenTest : public ::testing::Test
{
protected:
    static constexpr int Size = 160;

    void SetUp() override { Open(Size, Size); }

    void Open(int InWidth, int InHeight, std::optional<int> InSamples = std::nullopt)
    {
        // The renderer was created on the window, so it goes first. Resetting both lets a test
        // call Open again for another size or sample count.
        Renderer.reset();
        Window.reset();
        Platform::WindowOptions Options;
        Options.bOffscreen = true;
        Options.Size = glm::ivec2(InWidth, InHeight);
        std::string Error;
        Window = Platform::SdlWindow::Open(Options, Error);
        // The skip, like the assertion below, returns only from Open. When that happens during
        // SetUp, gtest leaves out the test body and still runs TearDown.
        if (!Window)
            GTEST_SKIP() << "no GL ES 3 context can be made here: " << Error;
        Renderer = Platform::GlesRenderer::Create(*Window, Error, InSamples);
        ASSERT_TRUE(Renderer) << Error;
    }

    void TearDown() override
    {
        Renderer.reset();
        Window.reset();
    }

    /// A list for the whole frame with a flat grey background.
    Engine::DrawList MakeList() const
    {
        Engine::DrawList List;
        List.ScreenSize = glm::vec2(Window->DrawableSize());
        List.BackgroundTop = List.BackgroundBottom = Background;
        return List;
    }

    /// A scene pass over every shape in the list, seen from straight above (up is -z), x to the right.
    static Engine::DrawPass TopView(const Engine::DrawList& InList, float InHalfWidth = 1.0f)
    {
        Engine::DrawPass Pass;
        Pass.Kind = Engine::DrawPass::EKind::Scene;
        Pass.View.Eye = glm::vec3(0.0f, 0.0f, -10.0f);
        // With -y as the up vector, x runs to the right and a larger y lies lower in the picture.
        // The eye is at z = -10, so the depth range of 1 to 20 covers z from -9 to 10. At a half
        // width of 1 in a 160 pixel frame, x = 0.5 lands at pixel 120.
        Pass.View.View = glm::lookAt(Pass.View.Eye, glm::vec3(0.0f), glm::vec3(0.0f, -1.0f, 0.0f));
        Pass.View.Projection = glm::ortho(-InHalfWidth, InHalfWidth, -InHalfWidth, InHalfWidth, 1.0f, 20.0f);
        Pass.ShapeCount = static_cast<std::uint32_t>(InList.Shapes.size());
        Pass.MeshCount = static_cast<std::uint32_t>(InList.Meshes.size());
        Pass.SpriteCount = static_cast<std::uint32_t>(InList.Sprites.size());
        return Pass;
    }

    /// A screen quad from InMin to InMax in pixels, appended to the list's screen arrays.
    static void AddScreenQuad(Engine::DrawList& InList, glm::vec2 InMin, glm::vec2 InMax, glm::vec4 InColor,
                              glm::vec4 InUV = {0.0f, 0.0f, 1.0f, 1.0f})
    {
        // Taken before the vertices are added, so the indices point at this quad's own corners: a
        // second quad gets 4, 5, 6, 4, 6, 7.
        const auto First = static_cast<std::uint32_t>(InList.ScreenVertices.size());
        const glm::u8vec4 Color = Engine::Rgba(InColor).ToBytes();
        // V runs against y: the bottom edge takes InUV.w and the top edge InUV.y.
        InList.ScreenVertices.push_back({{InMin.x, InMin.y}, {InUV.x, InUV.w}, Color});
        InList.ScreenVertices.push_back({{InMax.x, InMin.y}, {InUV.z, InUV.w}, Color});
        InList.ScreenVertices.push_back({{InMax.x, InMax.y}, {InUV.z, InUV.y}, Color});
        InList.ScreenVertices.push_back({{InMin.x, InMax.y}, {InUV.x, InUV.y}, Color});
        for (std::uint32_t I : {0u, 1u, 2u, 0u, 2u, 3u})
            InList.ScreenIndices.push_back(First + I);
    }

    // Covers the last six indices, so call it after AddScreenQuad and before another quad is
    // added. The batch is only returned; the caller puts it in the list.
    static Engine::ScreenBatch LastQuadBatch(const Engine::DrawList& InList, Engine::TextureId InTexture = 0)
    {
        Engine::ScreenBatch Batch;
        Batch.Texture = InTexture;
        Batch.FirstIndex = static_cast<std::uint32_t>(InList.ScreenIndices.size() - 6);
        Batch.IndexCount = 6;
        return Batch;
    }

    /// A screen pass over every batch in the list.
    static Engine::DrawPass ScreenPass(const Engine::DrawList& InList)
    {
        Engine::DrawPass Pass;
        Pass.Kind = Engine::DrawPass::EKind::Screen;
        Pass.BatchCount = static_cast<std::uint32_t>(InList.Batches.size());
        return Pass;
    }

    Picture Draw(const Engine::DrawList& InList)
    {
        Renderer->Draw(InList, Textures, Meshes);
        Picture Made;
        Made.Width = Window->DrawableSize().x;
        Made.Height = Window->DrawableSize().y;
        std::optional<std::vector<std::uint8_t>> Read = Renderer->ReadPixels();
        if (Read)
            Made.Pixels = std::move(*Read);
        // If the read failed, Pixels is still empty and this reports it, but the test carries on.
        EXPECT_EQ(Made.Pixels.size(), static_cast<std::size_t>(Made.Width) * Made.Height * 4);
        return Made;
    }

    static Engine::DrawShape MakeShape(Engine::EShape InShape, Engine::ESurface InSurface, glm::mat4 InTransform,
                                       glm::vec4 InColor = {0.9f, 0.4f, 0.3f, 1.0f})
    {
        Engine::DrawShape Shape;
        Shape.Shape = InShape;
        Shape.Surface = InSurface;
        // Keeps three rows of each column, so the transform must be affine; a projective bottom
        // row would be lost.
        Shape.Transform = glm::mat4x3(InTransform);
        Shape.Color = InColor;
        return Shape;
    }

    const glm::vec4 Background{0.2f, 0.2f, 0.2f, 1.0f};
    // Background in bytes, 0.2 * 255 = 51; the two must change together.
    const Rgba BackgroundPixel{51, 51, 51, 255};
    std::unique_ptr<Platform::SdlWindow> Window;
    std::unique_ptr<Platform::GlesRenderer> Renderer;
    Engine::TextureTable Textures;
    Engine::MeshTable Meshes;
};

} // namespace PlatformTest
