/*
 * Draws 16 random bytes, stamps the version and variant bits over them, then writes them out as
 * hexadecimal.
 */
#include "framework/persistence/Guid.h"

#include <array>
#include <random>

namespace Tamblo
{

std::string NewGuidText()
{
    std::random_device Entropy;
    std::array<unsigned char, 16> Bytes{};
    for (unsigned char& B : Bytes)
        B = static_cast<unsigned char>(Entropy() & 0xFFu);
    // Version 4 (random), variant 1.
    Bytes[6] = static_cast<unsigned char>((Bytes[6] & 0x0Fu) | 0x40u);
    // Only the top two bits are fixed, so the digit after the third hyphen is 8, 9, a or b.
    Bytes[8] = static_cast<unsigned char>((Bytes[8] & 0x3Fu) | 0x80u);

    constexpr char Hex[] = "0123456789abcdef";
    std::string Text;
    Text.reserve(36);
    for (std::size_t I = 0; I < Bytes.size(); ++I)
    {
        if (I == 4 || I == 6 || I == 8 || I == 10)
            Text += '-';
        Text += Hex[Bytes[I] >> 4];
        Text += Hex[Bytes[I] & 0x0Fu];
    }
    return Text;
}

} // namespace Tamblo
