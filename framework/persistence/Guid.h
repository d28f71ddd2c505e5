#pragma once
// Fresh random GUIDs in their 36-character text form: 32 lower-case hexadecimal digits in groups of 8, 4, 4,
// 4 and 12 joined by hyphens. They come from the operating system's entropy, never from the game's seeded
// generator: every installation must get a different one.

#include <string>

namespace Tamblo
{

std::string NewGuidText();

} // namespace Tamblo
