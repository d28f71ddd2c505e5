/*
 * Decodes UTF-8 and lays text out in a box: it chooses a font size, breaks the text into lines and
 * gives each visible glyph a pen position on its baseline. The trials in ChooseSize use the same
 * Ruler and Break as the final pass in LayOutText, so a size found to fit breaks the same way when
 * it is placed. Lines are index ranges into the caller's text, which must stay alive and unchanged
 * throughout.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Engine
{
namespace
{
constexpr char32_t Replacement = 0xFFFD;
// Absorbs float rounding, so that text measuring exactly the width of the box is not broken.
constexpr float Slack = 1e-3f;
// Each step halves the interval: between sizes 10 and 40, twelve steps leave 30 / 4096, under
// 0.01.
constexpr int FitSteps = 12;

bool IsSpace(char32_t InCodepoint)
{
    return InCodepoint == U' ' || InCodepoint == U'\t';
}

// A half-open range of code points from the first word's start to the last word's end, so it has
// no spaces at either side.
struct Line
{
    std::size_t Begin = 0;
    std::size_t End = 0;
    float Width = 0.0f;
};

// bSplitWord makes Fits reject a size, so that shrinking is tried before a word is cut.
struct Breaking
{
    std::vector<Line> Lines;
    bool bSplitWord = false;
};

/// Measures text at one size, in that size's units. Outlined glyphs stand one outline further apart, so that
/// the ink around two neighbours does not run together.
class Ruler
{
public:
    // The metrics are in units of their reference size: size 24 on a reference of 48 scales them
    // by 0.5. The text and the metrics are referred to, not copied.
    Ruler(std::u32string_view InText, const TextMetrics& InMetrics, float InSize, const TextStyle& InStyle)
        : Text(InText), Metrics(InMetrics), Scale(InSize / std::max(InMetrics.ReferenceSize(), 1.0f)),
          Spacing(InStyle.OutlineThickness * InSize)
    {
    }

    float Width(std::size_t InBegin, std::size_t InEnd) const
    {
        float Sum = 0.0f;
        for (std::size_t I = InBegin; I < InEnd; ++I)
            Sum += Advance(I, InEnd);
        return Sum;
    }
    float Advance(std::size_t InIndex, std::size_t InEnd) const
    {
        float Step = Metrics.Advance(Text[InIndex]);
        // The last glyph of a range gets neither kerning nor outline spacing, having no neighbour
        // there. The same glyph can thus measure differently with another InEnd.
        if (InIndex + 1 >= InEnd)
            return Step * Scale;
        Step += Metrics.Kerning(Text[InIndex], Text[InIndex + 1]);
        return Step * Scale + Spacing;
    }
    float LineHeight() const { return Metrics.LineHeight() * Scale; }
    float Ascent() const { return Metrics.Ascent() * Scale; }

private:
    std::u32string_view Text;
    const TextMetrics& Metrics;
    float Scale;
    float Spacing;
};

/// Splits a word too long for any line after the last character that still fits.
void SplitWord(const Ruler& InRuler, std::size_t InBegin, std::size_t InEnd, float InMaxWidth, Breaking& OutBreaking)
{
    std::size_t Start = InBegin;
    while (Start < InEnd)
    {
        // Takes one character whatever its width, so the loop advances even in a box narrower than
        // a glyph.
        std::size_t Stop = Start + 1;
        while (Stop < InEnd && InRuler.Width(Start, Stop + 1) <= InMaxWidth + Slack)
            ++Stop;
        OutBreaking.Lines.push_back({Start, Stop, InRuler.Width(Start, Stop)});
        Start = Stop;
    }
    OutBreaking.bSplitWord = true;
}

// Fills lines greedily: a word joins the current line if the result still fits, or else closes it
// and starts the next. Without wrapping, the whole paragraph becomes one line.
void BreakParagraph(std::u32string_view InText, const Ruler& InRuler, std::size_t InBegin, std::size_t InEnd,
                    bool bInWrap, float InMaxWidth, Breaking& OutBreaking)
{
    const std::size_t Before = OutBreaking.Lines.size();
    std::optional<Line> Current;
    std::size_t I = InBegin;
    while (I < InEnd)
    {
        // Spaces at the paragraph's start or at a break vanish here; those between two words of a
        // line stay inside its range and count in its width.
        while (I < InEnd && IsSpace(InText[I]))
            ++I;
        if (I >= InEnd)
            break;
        std::size_t WordEnd = I;
        while (WordEnd < InEnd && !IsSpace(InText[WordEnd]))
            ++WordEnd;
        if (Current)
        {
            // Measured again from the line's start, since the former last glyph now has a
            // neighbour and so gains spacing and kerning.
            const float Joined = InRuler.Width(Current->Begin, WordEnd);
            if (!bInWrap || Joined <= InMaxWidth + Slack)
            {
                Current->End = WordEnd;
                Current->Width = Joined;
                I = WordEnd;
                continue;
            }
            // The word itself is not consumed yet; it goes on below as the first of a new line.
            OutBreaking.Lines.push_back(*Current);
            Current.reset();
        }
        const float Alone = InRuler.Width(I, WordEnd);
        // SplitWord stores its pieces as finished lines and Current stays empty, so the following
        // word starts a line of its own even if the last piece left room.
        if (bInWrap && Alone > InMaxWidth + Slack)
            SplitWord(InRuler, I, WordEnd, InMaxWidth, OutBreaking);
        else
            Current = Line{I, WordEnd, Alone};
        I = WordEnd;
    }
    if (Current)
        OutBreaking.Lines.push_back(*Current);
    else if (OutBreaking.Lines.size() == Before)
        OutBreaking.Lines.push_back({InBegin, InBegin, 0.0f}); // an empty paragraph still takes a line
}

Breaking Break(std::u32string_view InText, const Ruler& InRuler, bool bInWrap, float InMaxWidth)
{
    Breaking Result;
    std::size_t Begin = 0;
    while (true)
    {
        // Without a further newline, find returns npos and min turns it into the text's end. A
        // text ending in a newline gets one more, empty paragraph, and an empty text still gives
        // one line.
        const std::size_t End = std::min(InText.find(U'\n', Begin), InText.size());
        BreakParagraph(InText, InRuler, Begin, End, bInWrap, InMaxWidth, Result);
        if (End >= InText.size())
            break;
        Begin = End + 1;
    }
    return Result;
}

float BlockHeight(const Ruler& InRuler, std::size_t InLines, float InSpacing)
{
    if (InLines == 0)
        return 0.0f;
    // The spacing applies to the steps between lines, not to the first line: three lines of height
    // 20 at spacing 1.5 take 20 * (1 + 2 * 1.5) = 80.
    return InRuler.LineHeight() * (1.0f + static_cast<float>(InLines - 1) * InSpacing);
}

float MaxWidth(const Breaking& InBreaking)
{
    float Widest = 0.0f;
    for (const Line& L : InBreaking.Lines)
        Widest = std::max(Widest, L.Width);
    return Widest;
}

bool Fits(std::u32string_view InText, const TextMetrics& InMetrics, const TextStyle& InStyle, glm::vec2 InBox,
          float InSize)
{
    const Ruler R(InText, InMetrics, InSize, InStyle);
    // The outline takes room on both sides and grows with the size, so the room is worked out anew
    // for each trial.
    const float Outline = 2.0f * InStyle.OutlineThickness * InSize;
    const glm::vec2 Room = InBox - glm::vec2(Outline);
    const Breaking B = Break(InText, R, InStyle.bWrap, Room.x);
    return !B.bSplitWord && MaxWidth(B) <= Room.x + Slack &&
           BlockHeight(R, B.Lines.size(), InStyle.LineSpacing) <= Room.y + Slack;
}

float ChooseSize(std::u32string_view InText, const TextMetrics& InMetrics, const TextStyle& InStyle, glm::vec2 InBox)
{
    const float Largest = InStyle.FontSize;
    // A minimum above the font size is lowered to it, so shrinking cannot enlarge the text.
    const float Smallest = std::min(InStyle.MinFontSize, Largest);
    if (!InStyle.bShrinkToFit || Fits(InText, InMetrics, InStyle, InBox, Largest))
        return Largest;
    float Low = Smallest;
    float High = Largest;
    // Text too big even at the smallest size is laid out at that size anyway, and bFits reports
    // the overflow.
    if (!Fits(InText, InMetrics, InStyle, InBox, Low))
        return Low;
    // Throughout the search Low is a size that fits and High one that does not, which is why Low
    // is returned.
    for (int Step = 0; Step < FitSteps; ++Step)
    {
        const float Middle = (Low + High) * 0.5f;
        (Fits(InText, InMetrics, InStyle, InBox, Middle) ? Low : High) = Middle;
    }
    return Low;
}

float AlignShare(int InAlign)
{
    return static_cast<float>(InAlign) * 0.5f;
}
} // namespace

std::u32string DecodeUtf8(std::string_view InText)
{
    std::u32string Out;
    // Each byte yields at most one code point, replacements included, so the string does not grow
    // past this.
    Out.reserve(InText.size());
    std::size_t I = 0;
    while (I < InText.size())
    {
        const auto Lead = static_cast<unsigned char>(InText[I]);
        // Stays 0 for a byte that cannot start a sequence, such as a stray continuation byte.
        int Length = 0;
        char32_t Code = 0;
        if (Lead < 0x80)
        {
            Length = 1;
            Code = Lead;
        }
        else if ((Lead & 0xE0) == 0xC0)
        {
            Length = 2;
            Code = Lead & 0x1F;
        }
        else if ((Lead & 0xF0) == 0xE0)
        {
            Length = 3;
            Code = Lead & 0x0F;
        }
        else if ((Lead & 0xF8) == 0xF0)
        {
            Length = 4;
            Code = Lead & 0x07;
        }
        // Checks the length first, so a sequence cut off by the end of the text is not read past
        // it.
        bool bValid = Length > 0 && I + Length <= InText.size();
        for (int K = 1; bValid && K < Length; ++K)
        {
            const auto Next = static_cast<unsigned char>(InText[I + K]);
            bValid = (Next & 0xC0) == 0x80;
            Code = (Code << 6) | (Next & 0x3F);
        }
        // Overlong forms, surrogates and values past the last plane are not text.
        static constexpr char32_t Least[] = {0, 0, 0x80, 0x800, 0x10000};
        // The bytes C0 80 decode to 0, below the 0x80 that two bytes must reach, and are refused.
        if (bValid && (Code < Least[Length] || Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF)))
            bValid = false;
        if (!bValid)
        {
            Out.push_back(Replacement);
            // Skips just one byte, so decoding picks up again at the next good one: E2 82 41 gives
            // two replacements and then the letter A.
            ++I;
            continue;
        }
        // Dropping carriage returns makes a CR LF pair count as a single line break.
        if (Code != U'\r')
            Out.push_back(Code);
        I += static_cast<std::size_t>(Length);
    }
    return Out;
}

TextLayoutResult LayOutText(std::u32string_view InText, const TextMetrics& InMetrics, const TextStyle& InStyle,
                            const UiRect& InBox)
{
    TextLayoutResult Result;
    const glm::vec2 BoxSize = InBox.Size();
    Result.FontSize = ChooseSize(InText, InMetrics, InStyle, BoxSize);
    const Ruler R(InText, InMetrics, Result.FontSize, InStyle);
    const float Outline = InStyle.OutlineThickness * Result.FontSize;
    const glm::vec2 Room = BoxSize - glm::vec2(2.0f * Outline);
    const Breaking B = Break(InText, R, InStyle.bWrap, Room.x);

    const float LineStep = R.LineHeight() * InStyle.LineSpacing;
    const float Height = BlockHeight(R, B.Lines.size(), InStyle.LineSpacing);
    Result.LineCount = static_cast<int>(B.Lines.size());
    Result.Extent = {MaxWidth(B), Height};
    Result.bFits = !B.bSplitWord && Result.Extent.x <= Room.x + Slack && Height <= Room.y + Slack;

    // With y up, the free height left above the block is taken off the top: a room of 100, a block
    // of 60 and a share of 0.5 start it 20 lower.
    const float Top = InBox.Max.y - Outline - (Room.y - Height) * AlignShare(static_cast<int>(InStyle.VerticalAlign));
    for (std::size_t LineIndex = 0; LineIndex < B.Lines.size(); ++LineIndex)
    {
        const Line& L = B.Lines[LineIndex];
        const float Baseline = Top - R.Ascent() - static_cast<float>(LineIndex) * LineStep;
        float X = InBox.Min.x + Outline + (Room.x - L.Width) * AlignShare(static_cast<int>(InStyle.HorizontalAlign));
        for (std::size_t I = L.Begin; I < L.End; ++I)
        {
            // A space yields no glyph but still moves the pen.
            if (!IsSpace(InText[I]))
                Result.Glyphs.push_back({InText[I], {X, Baseline}});
            // Passing the line's end makes the steps add up to L.Width, on which the alignment was
            // based.
            X += R.Advance(I, L.End);
        }
    }
    return Result;
}

} // namespace Engine
