/*
 * Turns bytes into Base64 text three at a time and back again four characters at a time. Both
 * directions rest on one alphabet: encoding indexes it, decoding uses a reverse table built from
 * it at compile time, so the two cannot drift apart.
 */
#include "framework/persistence/Base64.h"

#include <array>
#include <cstdint>

namespace Tamblo::Base64
{
namespace
{
constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int, 256> MakeValues()
{
    std::array<int, 256> Values{};
    // -1 marks a character outside the alphabet. "=" is one of these, which is how Decode rejects
    // padding in the wrong place.
    Values.fill(-1);
    for (std::size_t I = 0; I < Alphabet.size(); ++I)
        Values[static_cast<unsigned char>(Alphabet[I])] = static_cast<int>(I);
    return Values;
}
constexpr std::array<int, 256> Values = MakeValues();
} // namespace

std::string Encode(std::span<const unsigned char> InBytes)
{
    std::string Text;
    Text.reserve((InBytes.size() + 2) / 3 * 4);
    for (std::size_t I = 0; I < InBytes.size(); I += 3)
    {
        const std::size_t Count = std::min<std::size_t>(3, InBytes.size() - I);
        std::uint32_t Group = static_cast<std::uint32_t>(InBytes[I]) << 16;
        if (Count > 1)
            Group |= static_cast<std::uint32_t>(InBytes[I + 1]) << 8;
        if (Count > 2)
            Group |= InBytes[I + 2];
        // Count input bytes fill Count + 1 digits and "=" fills the rest. The single byte 0x4D
        // gives the digits 19 and 16, so "TQ==".
        for (std::size_t C = 0; C < 4; ++C)
            Text += C <= Count ? Alphabet[(Group >> (18 - 6 * C)) & 63] : '=';
    }
    return Text;
}

std::optional<std::vector<unsigned char>> Decode(std::string_view InText)
{
    // Empty text passes this test and decodes to no bytes, which is a success and not none.
    if (InText.size() % 4 != 0)
        return std::nullopt;
    std::size_t Padding = 0;
    // At most two "=" count as padding; a third stays among the digits and fails the table lookup.
    while (Padding < 2 && Padding < InText.size() && InText[InText.size() - 1 - Padding] == '=')
        ++Padding;
    std::vector<unsigned char> Bytes;
    Bytes.reserve(InText.size() / 4 * 3);
    std::uint32_t Group = 0;
    const std::size_t Digits = InText.size() - Padding;
    for (std::size_t I = 0; I < Digits; ++I)
    {
        const int Value = Values[static_cast<unsigned char>(InText[I])];
        if (Value < 0)
            return std::nullopt;
        Group = (Group << 6) | static_cast<std::uint32_t>(Value);
        if (I % 4 == 3)
        {
            Bytes.push_back(static_cast<unsigned char>(Group >> 16));
            Bytes.push_back(static_cast<unsigned char>(Group >> 8));
            Bytes.push_back(static_cast<unsigned char>(Group));
            Group = 0;
        }
    }
    // The last group: two digits give one byte, three give two.
    if (Padding == 2)
        Bytes.push_back(static_cast<unsigned char>(Group >> 4));
    else if (Padding == 1)
    {
        // Three digits hold 18 bits: the upper 16 are the two bytes, the lowest two are dropped.
        Bytes.push_back(static_cast<unsigned char>(Group >> 10));
        Bytes.push_back(static_cast<unsigned char>(Group >> 2));
    }
    return Bytes;
}

} // namespace Tamblo::Base64
