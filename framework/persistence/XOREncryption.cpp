/*
 * Enciphers by XOR and then Base64, and deciphers by the same steps in reverse order. One XOR
 * routine serves both directions, because applying it twice with the same key restores the bytes.
 */
#include "framework/persistence/XOREncryption.h"

#include "framework/persistence/Base64.h"
#include "framework/persistence/Guid.h"

#include <vector>

namespace Tamblo
{
namespace
{
std::span<const unsigned char> BytesOf(std::string_view InText)
{
    return {reinterpret_cast<const unsigned char*>(InText.data()), InText.size()};
}
} // namespace

std::string XOREncryption::Encrypt(std::string_view InValue, std::string_view InKey)
{
    if (InKey.empty())
        return {};
    std::vector<unsigned char> Bytes(InValue.begin(), InValue.end());
    Encode(Bytes, BytesOf(InKey));
    return Base64::Encode(Bytes);
}

std::optional<std::string> XOREncryption::Decrypt(std::string_view InValue, std::string_view InKey)
{
    if (InKey.empty())
        return std::nullopt;
    // Only the Base64 form is checked. A wrong key still yields a text, and it is left to the
    // caller's parser to reject it.
    std::optional<std::vector<unsigned char>> Bytes = Base64::Decode(InValue);
    if (!Bytes)
        return std::nullopt;
    Encode(*Bytes, BytesOf(InKey));
    return std::string(Bytes->begin(), Bytes->end());
}

void XOREncryption::Encode(std::span<unsigned char> InOutBytes, std::span<const unsigned char> InKey)
{
    // Also keeps the modulo below from dividing by zero.
    if (InKey.empty())
        return;
    for (std::size_t I = 0; I < InOutBytes.size(); ++I)
        InOutBytes[I] ^= InKey[I % InKey.size()];
}

const std::string& XOREncryption::SessionKey()
{
    // Made at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::string Key = NewGuidText();
    return Key;
}

} // namespace Tamblo
