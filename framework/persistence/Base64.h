#pragma once
// Base64 in the standard alphabet, with "=" padding and no line breaks.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Tamblo::Base64
{

std::string Encode(std::span<const unsigned char> InBytes);
/// None unless the text is whole Base64: a multiple of four characters of the alphabet, padded only at its end.
std::optional<std::vector<unsigned char>> Decode(std::string_view InText);

} // namespace Tamblo::Base64
