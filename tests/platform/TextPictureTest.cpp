// Text end to end: glyphs from the font rasteriser, packed into a pixel texture, drawn as text batches: an
// ink outline under a white fill, as every label of the game is set.

#include "OffscreenFixture.h"

#include "platform/desktop/SdlFontRasterizer.h"

#include <fmt/format.h>

namespace PlatformTest
{
namespace
{
class TextPicture : public OffscreenTest
{
protected:
    void SetUp() override { Open(540, 200); }

    /// Lays InText out from InPen with InFace into the atlas and the list, as one text batch of InColor.
    void AddText(Engine::DrawList& InList, Engine::TextureId InAtlas, int InFace, const std::u32string& InText,
                 glm::vec2 InPen, glm::vec4 InColor)
    {
        std::vector<std::uint8_t>& Pixels = *Textures.Pixels(InAtlas);
        const auto First = static_cast<std::uint32_t>(InList.ScreenIndices.size());
        char32_t Previous = 0;
        for (char32_t Letter : InText)
        {
            if (Previous)
                InPen.x += Fonts.Kerning(InFace, Previous, Letter);
            Previous = Letter;
            const std::optional<Engine::Device::GlyphBitmap> Glyph = Fonts.Glyph(InFace, Letter);
            ASSERT_TRUE(Glyph) << static_cast<int>(Letter);
            if (AtlasX + Glyph->Width >= AtlasSize)
            {
                AtlasX = 0;
                AtlasY += 80;
            }
            for (int Y = 0; Y < Glyph->Height; ++Y)
                for (int X = 0; X < Glyph->Width; ++X)
                {
                    const std::size_t To = (static_cast<std::size_t>(AtlasY + Y) * AtlasSize + AtlasX + X) * 4;
                    Pixels[To] = Pixels[To + 1] = Pixels[To + 2] = 255;
                    Pixels[To + 3] = Glyph->Coverage[static_cast<std::size_t>(Y) * Glyph->Width + X];
                }
            // Screen y goes up, the glyph's rows go down from its top.
            const glm::vec2 Min(InPen.x + Glyph->OffsetX, InPen.y - Glyph->OffsetY - Glyph->Height);
            const glm::vec2 Max = Min + glm::vec2(Glyph->Width, Glyph->Height);
            const float Atlas = static_cast<float>(AtlasSize);
            AddScreenQuad(
                InList, Min, Max, InColor,
                {AtlasX / Atlas, AtlasY / Atlas, (AtlasX + Glyph->Width) / Atlas, (AtlasY + Glyph->Height) / Atlas});
            AtlasX += Glyph->Width + 1;
            InPen.x += Glyph->Advance;
        }
        Engine::ScreenBatch Batch;
        Batch.Texture = InAtlas;
        Batch.FirstIndex = First;
        Batch.IndexCount = static_cast<std::uint32_t>(InList.ScreenIndices.size()) - First;
        Batch.bText = true;
        InList.Batches.push_back(Batch);
    }

    static constexpr int AtlasSize = 1024;
    Platform::SdlFontRasterizer Fonts;
    int AtlasX = 0, AtlasY = 0;
};

TEST_F(TextPicture, AnOutlinedLabelIsWhiteInsideItsInk)
{
    const std::optional<std::string> File = Platform::FindFontFile();
    ASSERT_TRUE(File);
    const std::optional<int> Fill = Fonts.OpenFace(*File, 56, 0);
    const std::optional<int> Outline = Fonts.OpenFace(*File, 56, 5);
    ASSERT_TRUE(Fill && Outline);
    const Engine::TextureId Atlas = Textures.CreatePixels(AtlasSize, AtlasSize);
    Engine::DrawList List = MakeList();
    List.BackgroundTop = List.BackgroundBottom = {0.36f, 0.75f, 0.7f, 1.0f};
    const glm::vec4 Ink{0x23 / 255.0f, 0x29 / 255.0f, 0x46 / 255.0f, 1.0f};
    for (const auto& [Text, Baseline] :
         {std::pair{std::u32string(U"VICTORY! 750"), 120.0f}, std::pair{std::u32string(U"Победа! Ёж"), 40.0f}})
    {
        AddText(List, Atlas, *Outline, Text, {30.0f, Baseline}, Ink);
        AddText(List, Atlas, *Fill, Text, {30.0f, Baseline}, glm::vec4(1.0f));
    }
    Textures.Touch(Atlas);
    List.Passes.push_back(ScreenPass(List));
    const Picture Shot = Draw(List);
    ASSERT_TRUE(Renderer->WritePng("text-outlined.png"));

    // Along the middle of each line: white strokes, each with ink on both sides, on the teal ground.
    for (const int Row : {120 + 20, 40 + 20})
    {
        int White = 0, InkNext = 0;
        for (int X = 1; X + 1 < Shot.Width; ++X)
        {
            if (Distance(Shot.At(X, Row), {255, 255, 255, 255}) > 10)
                continue;
            ++White;
            const bool bEdge = Distance(Shot.At(X - 1, Row), {255, 255, 255, 255}) > 10;
            if (!bEdge)
                continue;
            // The first non-white pixel to the left is ink, not the ground.
            int Left = X - 1;
            while (Left > 0 && Distance(Shot.At(Left, Row), {35, 41, 70, 255}) > 60 &&
                   Distance(Shot.At(Left, Row), {92, 191, 178, 255}) > 30)
                --Left;
            InkNext += Distance(Shot.At(Left, Row), {35, 41, 70, 255}) <= 60 ? 1 : 0;
        }
        EXPECT_GT(White, 40) << "row " << Row;
        EXPECT_GT(InkNext, 8) << "row " << Row;
    }
    EXPECT_EQ(Renderer->DrawCalls(), 1 + 1) << "the four runs of one page follow each other, so they share a call";
}

} // namespace
} // namespace PlatformTest
