/*
 * Opens faces from a real font file and checks the metrics, bitmaps, outlines and face numbers
 * that the rasterizer gives back. The fixture finds the font before a test body runs, and the
 * bodies then open faces from it by size and outline width. Where exact pixels would depend on the
 * font, results are held to a range or compared with one another: outline against fill, or a
 * reopened face against one from a second rasterizer. Offsets are measured from the pen with y
 * down, so a glyph's top is negative and a descender's bottom is positive.
 */
#include "platform/desktop/SdlFontRasterizer.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace
{
struct Ink
{
    float X = 0.0f, Y = 0.0f; // the centre of coverage, from the pen, y down
    int Total = 0;
};

// Takes the mean of the pixel centres, weighted by coverage. A pixel spans X to X + 1, hence the
// 0.5: a glyph one pixel wide at OffsetX 3 has its centre at 3.5.
Ink InkOf(const Engine::Device::GlyphBitmap& InGlyph)
{
    Ink Made;
    double SumX = 0.0, SumY = 0.0;
    for (int Y = 0; Y < InGlyph.Height; ++Y)
        for (int X = 0; X < InGlyph.Width; ++X)
        {
            // Rows are packed without padding, so the stride is the width itself.
            const int C = InGlyph.Coverage[static_cast<std::size_t>(Y) * InGlyph.Width + X];
            SumX += C * (InGlyph.OffsetX + X + 0.5);
            SumY += C * (InGlyph.OffsetY + Y + 0.5);
            Made.Total += C;
        }
    // A blank glyph has no centre. It keeps X and Y at zero instead of dividing by zero.
    if (Made.Total > 0)
    {
        Made.X = static_cast<float>(SumX / Made.Total);
        Made.Y = static_cast<float>(SumY / Made.Total);
    }
    return Made;
}

class SdlFontRasterizerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::optional<std::string> Found = Platform::FindFontFile();
        // A fatal failure in SetUp makes gtest skip the test body, so no body runs with an empty
        // File.
        ASSERT_TRUE(Found) << "Manrope ExtraBold comes with fonts-manrope";
        File = *Found;
    }
    Platform::SdlFontRasterizer Fonts;
    std::string File;
};

TEST_F(SdlFontRasterizerTest, LatinAndCyrillicGlyphsSitOnTheBaseline)
{
    const std::optional<int> Face = Fonts.OpenFace(File, 48, 0);
    ASSERT_TRUE(Face);
    EXPECT_EQ(Fonts.OpenFace(File, 48, 0), Face) << "a face is opened once";
    EXPECT_GT(Fonts.LineHeight(*Face), Fonts.Ascent(*Face));
    EXPECT_GT(Fonts.Ascent(*Face), 30.0f);

    for (const char32_t Letter : {U'H', U'Ж', U'Я', U'é'})
    {
        const std::optional<Engine::Device::GlyphBitmap> Glyph = Fonts.Glyph(*Face, Letter);
        ASSERT_TRUE(Glyph) << static_cast<int>(Letter);
        EXPECT_GT(Glyph->Advance, 20.0f);
        EXPECT_EQ(Fonts.Advance(*Face, Letter), Glyph->Advance);
        EXPECT_EQ(Glyph->Coverage.size(), static_cast<std::size_t>(Glyph->Width) * Glyph->Height);
        // A capital stands on the baseline and reaches up about the cap height.
        EXPECT_NEAR(Glyph->OffsetY + Glyph->Height, 0, 1) << static_cast<int>(Letter);
        // The top lies above the baseline and so has a negative offset: -34 passes as 34 pixels of
        // height.
        EXPECT_GT(-Glyph->OffsetY, 30) << static_cast<int>(Letter);
        EXPECT_GE(Glyph->OffsetX, -1);
        EXPECT_LE(Glyph->OffsetX + Glyph->Width, Glyph->Advance + 2);
        const Ink Coverage = InkOf(*Glyph);
        // The sum of a hundred pixels at 255, so an almost blank bitmap of the right size still
        // fails.
        EXPECT_GT(Coverage.Total, 255 * 100);
    }
    const std::optional<Engine::Device::GlyphBitmap> Descender = Fonts.Glyph(*Face, U'j');
    ASSERT_TRUE(Descender);
    EXPECT_GT(Descender->OffsetY + Descender->Height, 5) << "a descender goes below the baseline";

    const std::optional<Engine::Device::GlyphBitmap> Space = Fonts.Glyph(*Face, U' ');
    // A space is a glyph with an advance and no pixels. A letter missing from the face is
    // different: no glyph at all, and an advance of zero.
    ASSERT_TRUE(Space);
    EXPECT_GT(Space->Advance, 5.0f);
    EXPECT_TRUE(Space->Coverage.empty());
    EXPECT_FALSE(Fonts.Glyph(*Face, U'\u2603')) << "the face has no snowman";
    EXPECT_EQ(Fonts.Advance(*Face, U'\u2603'), 0.0f);
}

TEST_F(SdlFontRasterizerTest, AnOutlineGrowsTheGlyphEvenlyAroundTheFill)
{
    const std::optional<int> Fill = Fonts.OpenFace(File, 40, 0);
    const std::optional<int> Outline = Fonts.OpenFace(File, 40, 4);
    ASSERT_TRUE(Fill && Outline);
    // The outline width is part of what tells faces apart, not just the file and size.
    EXPECT_NE(*Fill, *Outline);
    EXPECT_FLOAT_EQ(Fonts.Ascent(*Outline), Fonts.Ascent(*Fill)) << "both share the baseline";
    for (const char32_t Letter : {U'H', U'O', U'j', U'Ф'})
    {
        const auto Thin = Fonts.Glyph(*Fill, Letter);
        const auto Thick = Fonts.Glyph(*Outline, Letter);
        ASSERT_TRUE(Thin && Thick);
        // An outline of 4 adds to both sides, so a letter 26 wide becomes about 34, while its left
        // edge moves by 4 just once. The tolerances leave room for rounding to whole pixels.
        EXPECT_NEAR(Thick->Width, Thin->Width + 8, 2) << static_cast<int>(Letter);
        EXPECT_NEAR(Thick->Height, Thin->Height + 8, 2) << static_cast<int>(Letter);
        EXPECT_NEAR(Thick->OffsetX, Thin->OffsetX - 4, 1) << static_cast<int>(Letter);
        EXPECT_NEAR(Thick->OffsetY, Thin->OffsetY - 4, 1) << static_cast<int>(Letter);
        const Ink A = InkOf(*Thin), B = InkOf(*Thick);
        EXPECT_NEAR(A.X, B.X, 1.5f) << "drawn at one pen, the two line up";
        EXPECT_NEAR(A.Y, B.Y, 1.5f);
        EXPECT_FLOAT_EQ(Thick->Advance, Thin->Advance);
    }
}

TEST_F(SdlFontRasterizerTest, FacesClosedToStayInBoundOpenAgainUnderTheirNumber)
{
    // Three times the bound, so faces opened early have to be closed while the loop still runs.
    constexpr int Sizes = Platform::SdlFontRasterizer::MaxOpenFaces * 3;
    std::vector<int> Numbers;
    for (int I = 0; I < Sizes; ++I)
    {
        const std::optional<int> Face = Fonts.OpenFace(File, 20 + I, I % 2 * 2);
        ASSERT_TRUE(Face);
        Numbers.push_back(*Face);
        EXPECT_LE(Fonts.OpenCount(), Platform::SdlFontRasterizer::MaxOpenFaces);
    }
    EXPECT_EQ(Fonts.OpenFace(File, 20, 0), Numbers.front()) << "a closed face keeps its number";

    Platform::SdlFontRasterizer Fresh;
    for (int I = 0; I < Sizes; ++I)
    {
        // Opened right before use, this face is the reference for what Fonts must produce from the
        // same request after closing and reopening it.
        const std::optional<int> Alone = Fresh.OpenFace(File, 20 + I, I % 2 * 2);
        ASSERT_TRUE(Alone);
        const auto Again = Fonts.Glyph(Numbers[I], U'Ж');
        const auto First = Fresh.Glyph(*Alone, U'Ж');
        ASSERT_TRUE(Again && First) << 20 + I;
        EXPECT_EQ(Again->Coverage, First->Coverage) << 20 + I;
        EXPECT_EQ(std::tie(Again->OffsetX, Again->OffsetY), std::tie(First->OffsetX, First->OffsetY));
        EXPECT_FLOAT_EQ(Fonts.Ascent(Numbers[I]), Fresh.Ascent(*Alone));
        EXPECT_FLOAT_EQ(Fonts.Kerning(Numbers[I], U'A', U'V'), Fresh.Kerning(*Alone, U'A', U'V'));
        EXPECT_LE(Fonts.OpenCount(), Platform::SdlFontRasterizer::MaxOpenFaces);
    }
}

TEST_F(SdlFontRasterizerTest, BadRequestsGetNothing)
{
    EXPECT_FALSE(Fonts.OpenFace(::testing::TempDir() + "/kelvarn-no-font.ttf", 20, 0));
    EXPECT_FALSE(Fonts.OpenFace(File, 0, 0));
    EXPECT_FALSE(Fonts.OpenFace(File, 20, -1));
    // The requests above opened nothing and the fixture is new for this test, so 7, -1 and 3 are
    // all numbers that were never given out.
    EXPECT_FALSE(Fonts.Glyph(7, U'A'));
    EXPECT_EQ(Fonts.LineHeight(-1), 0.0f);
    EXPECT_EQ(Fonts.Kerning(3, U'A', U'V'), 0.0f);
}

} // namespace
