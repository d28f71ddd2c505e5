#pragma once
// Pictures as PNG files.

#include <cstdint>
#include <string>
#include <vector>

namespace Platform
{

/// Writes RGBA rows, top row first, to InFile; false, with the reason logged, when it cannot.
bool WritePngFile(const std::string& InFile, const std::vector<std::uint8_t>& InRgba, int InWidth, int InHeight);

/// Reads a PNG file as RGBA rows, top row first; empty when it cannot.
std::vector<std::uint8_t> ReadPngFile(const std::string& InFile, int& OutWidth, int& OutHeight);

} // namespace Platform
