/*
 * Converts colours to and from hex text. FromHex accepts digits of either case and refuses the
 * whole text on one bad character; ToHex writes upper case.
 */
#include "engine/visual/Rgba.h"

#include <fmt/format.h>

namespace Engine
{
namespace
{
std::optional<int> HexDigit(char InChar)
{
    if (InChar >= '0' && InChar <= '9')
        return InChar - '0';
    if (InChar >= 'a' && InChar <= 'f')
        return InChar - 'a' + 10;
    if (InChar >= 'A' && InChar <= 'F')
        return InChar - 'A' + 10;
    return std::nullopt;
}
} // namespace

std::optional<Rgba> Rgba::FromHex(std::string_view InText)
{
    if (InText.size() != 7 && InText.size() != 9)
        return std::nullopt;
    if (InText[0] != '#')
        return std::nullopt;
    // Starts as opaque white, so the seven-character form, which fills three channels, keeps alpha
    // 1.
    Rgba Made;
    for (std::size_t Channel = 0; Channel * 2 + 1 < InText.size(); ++Channel)
    {
        const auto High = HexDigit(InText[1 + Channel * 2]);
        const auto Low = HexDigit(InText[2 + Channel * 2]);
        if (!High || !Low)
            return std::nullopt;
        // "80" is 8 * 16 + 0 = 128, giving about 0.502.
        Made[static_cast<int>(Channel)] = static_cast<float>(*High * 16 + *Low) / 255.0f;
    }
    return Made;
}

std::string Rgba::ToHex() const
{
    const glm::u8vec4 Bytes = ToBytes();
    // Tests the rounded byte, so an alpha of 0.999 also counts as opaque.
    if (Bytes.w == 255)
        return fmt::format("#{:02X}{:02X}{:02X}", Bytes.x, Bytes.y, Bytes.z);
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", Bytes.x, Bytes.y, Bytes.z, Bytes.w);
}

} // namespace Engine
