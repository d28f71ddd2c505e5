#pragma once
// Whole files read into memory.

#include <filesystem>
#include <optional>
#include <string>

namespace Engine
{

/// The bytes of the file at InPath; none when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& InPath);

} // namespace Engine
