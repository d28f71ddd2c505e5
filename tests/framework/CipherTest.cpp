/*
 * Checks the text encoding and the XOR cipher built on it: text is combined with a repeating key
 * and written as Base64, and decrypting takes the same steps backwards. Input that cannot be
 * decoded gives no value instead of partial data.
 */
#include "framework/persistence/Base64.h"
#include "framework/persistence/XOREncryption.h"

#include <gtest/gtest.h>

namespace
{
using namespace Tamblo;

std::vector<unsigned char> Bytes(std::string_view InText)
{
    // Each char converts to its unsigned value, so "\xff" becomes 255 even where char is signed.
    return {InText.begin(), InText.end()};
}

TEST(Base64Test, StandardVectorsEncodeAndDecode)
{
    // Lengths from zero to six cover each kind of ending: no padding, one sign and two. The last
    // entry has bytes above 127 and reaches the slash of the alphabet.
    const std::pair<const char*, const char*> Vectors[] = {{"", ""},
                                                           {"f", "Zg=="},
                                                           {"fo", "Zm8="},
                                                           {"foo", "Zm9v"},
                                                           {"foob", "Zm9vYg=="},
                                                           {"fooba", "Zm9vYmE="},
                                                           {"foobar", "Zm9vYmFy"},
                                                           {"\xff\xfe?", "//4/"}};
    for (const auto& [Plain, Coded] : Vectors)
    {
        EXPECT_EQ(Base64::Encode(Bytes(Plain)), Coded);
        EXPECT_EQ(Base64::Decode(Coded), Bytes(Plain)) << Coded;
    }
}

TEST(Base64Test, AnythingButWholeBase64IsRefused)
{
    // Wrong lengths, white space, padding in the middle or in excess, the minus of the URL
    // alphabet and non-ASCII bytes: one bad character refuses the whole text.
    for (const char* Bad :
         {"Zg=", "Zm9v\n", "Zm9v YmFy", "Zg==Zg==", "Z===", "====", "Zm-v", "Zm9vYmFy=", "\xc3\xa9QQ="})
        EXPECT_FALSE(Base64::Decode(Bad).has_value()) << Bad;
}

TEST(XOREncryptionTest, DecryptReversesEncryptForAnyTextAndNeedsAKey)
{
    // Cyrillic letters take two bytes each in UTF-8, so the round trip has to work on bytes, not
    // characters.
    const std::string Text = "{\"Name\":\"Плюш\",\"Amount\":100}";
    const std::string Key = "0f8fad5b-d9cb-469f-a165-70867728950epLush&Br1ck";
    const std::string Coded = XOREncryption::Encrypt(Text, Key);
    EXPECT_NE(Coded, Base64::Encode(Bytes(Text)));
    EXPECT_EQ(XOREncryption::Decrypt(Coded, Key), Text);
    // Holds whether a wrong key gives other text or no value at all.
    EXPECT_NE(XOREncryption::Decrypt(Coded, "another key"), Text);

    // An empty key is refused on both sides: encrypting gives an empty string, decrypting no
    // value.
    EXPECT_EQ(XOREncryption::Encrypt(Text, ""), "");
    EXPECT_FALSE(XOREncryption::Decrypt(Coded, "").has_value());
    EXPECT_FALSE(XOREncryption::Decrypt("%%%%", Key).has_value());

    std::vector<unsigned char> Data{1, 2, 3, 4, 5};
    const std::vector<unsigned char> KeyBytes{0xFF, 0x01};
    // Works in place: 1 ^ 0xFF = 0xFE, 2 ^ 0x01 = 0x03, then 3 meets 0xFF again.
    XOREncryption::Encode(Data, KeyBytes);
    EXPECT_EQ(Data, (std::vector<unsigned char>{0xFE, 0x03, 0xFC, 0x05, 0xFA})) << "the key restarts after its end";
    // An empty key leaves the data as it is; there is no key byte to take.
    XOREncryption::Encode(Data, {});
    EXPECT_EQ(Data, (std::vector<unsigned char>{0xFE, 0x03, 0xFC, 0x05, 0xFA}));

    EXPECT_EQ(XOREncryption::SessionKey().size(), 36u);
    // Repeated calls must agree, or text encrypted with one result could not be read with the
    // next.
    EXPECT_EQ(XOREncryption::SessionKey(), XOREncryption::SessionKey());
}

} // namespace
