#pragma once
// The record cipher: the text's UTF-8 bytes, each XORed with the key byte at the same position modulo the key's
// length, in Base64. The same XOR deciphers. An empty key enciphers nothing.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Tamblo
{

class XOREncryption
{
public:
    /// Base64 of the XORed bytes of InValue; the empty text when InKey is empty.
    static std::string Encrypt(std::string_view InValue, std::string_view InKey);
    /// The text back; none when InValue is not Base64 or InKey is empty.
    static std::optional<std::string> Decrypt(std::string_view InValue, std::string_view InKey);
    /// XORs InOutBytes in place, cycling InKey; an empty key leaves them as they are.
    static void Encode(std::span<unsigned char> InOutBytes, std::span<const unsigned char> InKey);

    /// A fresh GUID made once per run; nothing reads it.
    static const std::string& SessionKey();
};

} // namespace Tamblo
