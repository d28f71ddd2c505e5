/*
 * Checks how a label turns text into glyph quads: fitting the text to its box, aligning it,
 * decoding it, and making new glyphs a limited number at a time. A label test puts its labels on
 * one canvas, calls Draw, and then reads the layout from the label, the quads from List and the
 * font work from Fonts. The expected figures rest on a fake font where, at size 60, a letter is 30
 * wide, the ascent is 48 and a line is 75 high. The decoder and the glyph atlas are also tested
 * directly, without a canvas.
 */
#include "UiFixture.h"

#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextLayout.h"
#include "engine/visual/Rgba.h"

#include <algorithm>

namespace
{
using namespace Engine;

class LabelTest : public UiTest::UiFixture
{
protected:
    // The first call makes the canvas and later calls put their label on the same one, so two
    // labels of a test draw into the same list and share a frame's work. The outline is off and
    // the size may run from 10 to 60 unless the test changes it.
    Label& MakeLabel(std::string InText, glm::vec2 InBox)
    {
        Object& Screen = Canvases.empty() ? MakeCanvas() : *Canvases.front();
        if (Canvases.empty())
            Canvases.push_back(&Screen);
        RectTransform& R = MakeRect(Screen, "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, InBox);
        Label& L = R.Owner().Add<Label>();
        L.Text = std::move(InText);
        L.FontSize = 60;
        L.MinFontSize = 10;
        L.OutlineThickness = 0;
        return L;
    }
    std::vector<Object*> Canvases;
};

TEST_F(LabelTest, ShrinksUntilItFitsItsBox)
{
    struct Case
    {
        const char* Text;
        glm::vec2 Box;
        float Outline;
        float Size;
        int Lines;
    };
    // A letter is half the font size wide, so eleven take 5.5 sizes and 300 / 5.5 gives 54.5, at
    // which a line is 68 high and fits in 80. An outline of 0.1 adds ten gaps and both ends: 5.5 +
    // 1.0 + 0.2 = 6.7. Ten letters without a space take 5 sizes, so 150 / 5 = 30.
    const Case Cases[] = {
        {"HELLO WORLD", {200, 200}, 0.0f, 60.0f, 2},     // wrapping alone fits at full size
        {"HELLO WORLD", {300, 80}, 0.0f, 300 / 5.5f, 1}, // too low for two lines: one line, smaller
        {"HELLO WORLD", {300, 80}, 0.1f, 300 / 6.7f, 1}, // the outline stays inside, one more between glyphs
        {"ABCDEFGHIJ", {150, 200}, 0.0f, 30.0f, 1},      // a long word shrinks rather than breaks
        {"A\n\nB", {600, 600}, 0.0f, 60.0f, 3},          // line breaks, an empty line too
        {"", {100, 100}, 0.0f, 60.0f, 1},
    };
    for (const Case& C : Cases)
    {
        SCOPED_TRACE(C.Text);
        Label& L = MakeLabel(C.Text, C.Box);
        L.OutlineThickness = C.Outline;
        Draw();
        EXPECT_NEAR(L.ShownFontSize(), C.Size, 0.02f);
        EXPECT_EQ(L.LineCount(), C.Lines);
        EXPECT_TRUE(L.LaidOut().bFits);
        // The canvas stays for the next case, so this label has to go before another is put in its
        // place.
        L.Owner().Destroy();
    }
}

TEST_F(LabelTest, WithoutShrinkingALongWordBreaksAndTheTextOverflows)
{
    Label& L = MakeLabel("ABCDEFGHIJ", {150, 200});
    L.bShrinkToFit = false;
    Draw();
    EXPECT_EQ(L.ShownFontSize(), 60.0f);
    EXPECT_EQ(L.LineCount(), 2) << "five letters of 30 a line";
    // Two lines of 75 are 150 high in a box of 200, and five letters just fill its width, so it is
    // the broken word that makes bFits false here, not the height.
    EXPECT_FALSE(L.LaidOut().bFits);

    L.bShrinkToFit = true;
    // Twenty letters would have to shrink to size 15 to stand on one line of 150. That lies below
    // this minimum, so shrinking stops at 40.
    L.MinFontSize = 40;
    L.Text = "ABCDEFGHIJKLMNOPQRST";
    Draw();
    EXPECT_EQ(L.ShownFontSize(), 40.0f) << "nothing fits: the smallest size";
}

TEST_F(LabelTest, AlignsEachLineAndTheBlockInTheBox)
{
    Label& L = MakeLabel("HELLO WORLD", {200, 200});
    // Both lambdas read the layout anew on each call, because every Draw below follows a change of
    // alignment.
    const auto FirstPen = [&] { return L.LaidOut().Glyphs.front().Pen; };
    const auto LastPen = [&] { return L.LaidOut().Glyphs.back().Pen; };
    Draw();
    // Two lines of 150 in a 200 box, 150 high in all; the ascent is 48 and the lines 75 apart.
    EXPECT_EQ(FirstPen(), glm::vec2(-75, 100 - 25 - 48));
    // Pens are measured from the middle of the box with y upwards. The last D is the fifth letter
    // of its line, four widths of 30 along, so its pen is (45, -48) against (-75, 27) for the
    // first H.
    EXPECT_EQ(LastPen(), glm::vec2(-75 + 120, 100 - 25 - 48 - 75));
    L.HorizontalAlign = EHorizontalAlign::Left;
    L.VerticalAlign = EVerticalAlign::Top;
    Draw();
    EXPECT_EQ(FirstPen(), glm::vec2(-100, 100 - 48));
    L.HorizontalAlign = EHorizontalAlign::Right;
    L.VerticalAlign = EVerticalAlign::Bottom;
    Draw();
    // The line ends at the right edge and the block stands on the bottom one. The first baseline
    // is 150 - 48 = 102 above -100, so the pen is (-50, 2).
    EXPECT_EQ(FirstPen(), glm::vec2(100 - 150, -100 + 150 - 48));
}

TEST(TextDecodingTest, ReadsUtf8AndReplacesWhatIsNotText)
{
    EXPECT_EQ(DecodeUtf8("Привет, Kelvarn!"), U"Привет, Kelvarn!");
    EXPECT_EQ(DecodeUtf8("a\r\nb"), U"a\nb");
    EXPECT_EQ(DecodeUtf8("\xff"), U"\uFFFD");
    // A malformed sequence gives one replacement for each of its bytes, not one in all: two here,
    // three for the surrogate below.
    EXPECT_EQ(DecodeUtf8("\xc0\x80"), U"\uFFFD\uFFFD") << "an overlong zero";
    EXPECT_EQ(DecodeUtf8("\xed\xa0\x80"), U"\uFFFD\uFFFD\uFFFD") << "a surrogate";
    EXPECT_EQ(DecodeUtf8("ok\xd0"), U"ok\uFFFD") << "cut short";
}

TEST_F(LabelTest, GlyphsAreRasterisedAtTheDrawnSizeWhiteOverAnInkOutline)
{
    Label& L = MakeLabel("Да", {400, 200});
    L.OutlineThickness = 0.1f;
    SetWindow(540, 960);
    Draw();
    // A window 540 wide halves size 60 to 30 pixels. At 1080 wide, further down, it is 60 again,
    // though the height has grown two and a half times.
    EXPECT_EQ(L.GlyphPixels(), 30);
    ASSERT_FALSE(Fonts.Faces.empty());
    const auto Opened = [&](int InPixels, int InOutline)
    {
        return std::any_of(Fonts.Faces.begin(), Fonts.Faces.end(),
                           [&](const UiTest::FakeFonts::Face& F)
                           { return F.Pixels == InPixels && F.Outline == InOutline; });
    };
    EXPECT_TRUE(Opened(30, 0));
    // The outline is a share of the font size, 0.1 of 30 pixels, and has a face of its own beside
    // that of the fill.
    EXPECT_TRUE(Opened(30, 3));
    EXPECT_NE(std::find(Fonts.Rasterised.begin(), Fonts.Rasterised.end(), U'Д'), Fonts.Rasterised.end());

    // Two outlines first, in ink, then two fills in white, all from the atlas as text.
    ASSERT_EQ(List.ScreenVertices.size(), 16u);
    // Sixteen vertices are two letters, each with an outline and a fill of four corners. With the
    // outlines first, no letter's outline can cover its neighbour's fill.
    for (int I = 0; I < 8; ++I)
        EXPECT_EQ(List.ScreenVertices[I].Color, Rgba(Label::Ink).ToBytes());
    for (int I = 8; I < 16; ++I)
        EXPECT_EQ(List.ScreenVertices[I].Color, glm::u8vec4(255));
    // Outlines and fills share a page and carry their colour in the vertices, so nothing splits
    // the batch.
    ASSERT_EQ(List.Batches.size(), 1u);
    EXPECT_TRUE(List.Batches[0].bText);
    const TextureSource* Page = Ui.Textures().Find(List.Batches[0].Texture);
    ASSERT_NE(Page, nullptr);
    EXPECT_EQ(Page->Kind, TextureSource::EKind::Coverage);
    // A fill glyph is 15 x 24 pixels on the screen, and its texels hold the glyph's coverage.
    const ScreenVertex& Low = List.ScreenVertices[8];
    // Vertices 8 and 10 are opposite corners of the first fill quad, so their difference is its
    // size.
    const ScreenVertex& High = List.ScreenVertices[10];
    EXPECT_NEAR(High.Position.x - Low.Position.x, 15.0f, 1e-3f);
    EXPECT_NEAR(High.Position.y - Low.Position.y, 24.0f, 1e-3f);
    const int U = static_cast<int>((Low.UV.x + High.UV.x) * 0.5f * static_cast<float>(Page->Width));
    const int V = static_cast<int>((Low.UV.y + High.UV.y) * 0.5f * static_cast<float>(Page->Height));
    EXPECT_EQ(Page->Bytes[static_cast<std::size_t>(V) * Page->Width + U], 200);
    EXPECT_GT(Page->Version, 1u) << "the renderer hears of the new glyphs";

    SetWindow(1080, 2400);
    Draw();
    EXPECT_EQ(L.GlyphPixels(), 60) << "sharp in a larger window";
}

TEST_F(LabelTest, APunchDoesNotRasteriseAgain)
{
    Label& L = MakeLabel("1250", {400, 200});
    Draw();
    const std::size_t Faces = Fonts.Faces.size();
    const std::size_t Glyphs = Fonts.Rasterised.size();
    for (const float Scale : {1.15f, 1.25f, 0.2f, 1.0f})
    {
        // The object's own scale stays out of the pixel size, so animating it costs no new glyphs,
        // even at 0.2.
        L.Owner().LocalScale = glm::vec3(Scale, Scale, 1.0f);
        Draw();
        EXPECT_EQ(L.GlyphPixels(), 60);
    }
    EXPECT_EQ(Fonts.Faces.size(), Faces);
    EXPECT_EQ(Fonts.Rasterised.size(), Glyphs);

    L.Text = "1251"; // a count-up reuses the digits it has
    Draw();
    EXPECT_EQ(Fonts.Rasterised.size(), Glyphs);
}

/// InCount letters from InFirst on, as UTF-8.
std::string Letters(char32_t InFirst, int InCount)
{
    std::string Text;
    for (char32_t C = InFirst; C < InFirst + static_cast<char32_t>(InCount); ++C)
        if (C < 0x80)
            Text += static_cast<char>(C);
        else
        {
            // Two bytes hold codes from 0x80 to 0x7FF: U+0400 becomes 0xD0 0x80. A higher code
            // would need a third byte, so callers must keep the whole run below 0x800.
            Text += static_cast<char>(0xC0 | (C >> 6));
            Text += static_cast<char>(0x80 | (C & 0x3F));
        }
    return Text;
}

TEST_F(LabelTest, NewGlyphsBeyondAFramesShareWaitAndNoTextShowsInPart)
{
    constexpr int Share = GlyphAtlas::NewGlyphsPerFrame;
    constexpr std::size_t QuadVertices = 4;
    // This leaves ten of the first frame's share. The second label needs Share + 6, so Share - 4
    // of its glyphs remain, which one more frame can make.
    Label& First = MakeLabel(Letters(U'A', Share - 10), {2000, 400});
    constexpr int Waiting = Share + 6; // ten made in the first frame, the rest in the second
    Label& Second = MakeLabel(Letters(U'\u0400', Waiting), {2000, 400});
    First.Owner().Find<RectTransform>()->AnchoredPosition = {0, 200};
    Draw();
    EXPECT_EQ(List.ScreenVertices.size(), (Share - 10) * QuadVertices) << "the second label waits whole";
    Draw();
    EXPECT_EQ(List.ScreenVertices.size(), (Share - 10 + Waiting) * QuadVertices);

    // New text that waits keeps the old one up until it can show whole, and is made at one size.
    const std::size_t Before = Fonts.Rasterised.size();
    const std::size_t MeasuredBefore = Fonts.Measured.size();
    // Six letters more than one frame can make, so this text needs two draws even with nothing
    // else waiting.
    First.Text = Letters(U'\u0500', Share + 6);
    Draw();
    EXPECT_EQ(List.ScreenVertices.size(), (Share - 10 + Waiting) * QuadVertices);
    Draw();
    EXPECT_EQ(List.ScreenVertices.size(), (Share + 6 + Waiting) * QuadVertices);
    EXPECT_EQ(Fonts.Measured.size() - MeasuredBefore, Share + 6u) << "measured once";
    EXPECT_EQ(Fonts.Rasterised.size() - Before, Share + 6u) << "and made once, never to measure it";
    EXPECT_EQ(Second.GlyphPixels(), 60);
}

TEST_F(LabelTest, AFontThatCannotBeOpenedDrawsNothingButKeepsItsText)
{
    Label& L = MakeLabel("Victory!", {400, 200});
    L.Font = "missing.ttf";
    Draw();
    EXPECT_TRUE(List.ScreenVertices.empty());
    EXPECT_EQ(Ui.Inspect().Labels, (std::vector<std::string>{"Victory!"}));
}

TEST(GlyphAtlasTest, StartsOverWhenFullAndTellsByItsGeneration)
{
    TextureTable Textures;
    UiTest::FakeFonts Fonts;
    GlyphAtlas Atlas(Textures, Fonts);
    const int Face = *Atlas.Face("font.ttf", 300, 0); // glyphs of 150 x 240: 6 a row, 4 rows a page
    const std::uint32_t First = Atlas.Generation();
    char32_t Code = U'A';
    // Fills every page to its last place, 24 glyphs each, without starting over. Only the glyph
    // after the loop finds no room.
    for (int I = 0; I < GlyphAtlas::MaxPages * 24; ++I)
    {
        ASSERT_TRUE(Atlas.Glyph(Face, Code++));
        Atlas.Publish(); // a glyph a frame, well within a frame's share
    }
    EXPECT_EQ(Atlas.PageCount(), static_cast<std::size_t>(GlyphAtlas::MaxPages));
    EXPECT_EQ(Atlas.Generation(), First);
    ASSERT_TRUE(Atlas.Glyph(Face, Code++));
    // Starting over gives the places of earlier glyphs to new ones, so whoever keeps a glyph's
    // place has to compare generations.
    EXPECT_EQ(Atlas.Generation(), First + 1);
    EXPECT_EQ(Atlas.PageCount(), 1u);
    EXPECT_EQ(Textures.All().size() - 1, static_cast<std::size_t>(GlyphAtlas::MaxPages)) << "pages are reused";
}

} // namespace
