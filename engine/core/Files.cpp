#include "engine/core/Files.h"

#include <array>
#include <fstream>

namespace Engine
{

std::optional<std::string> ReadWholeFile(const std::filesystem::path& InPath)
{
    std::ifstream In(InPath, std::ios::binary);
    if (!In)
        return std::nullopt;
    // In blocks, at its full size from the start: a character at a time, through a stream iterator, the unit
    // catalogue's 90 KB took 0.3 ms to read.
    std::string Bytes;
    std::error_code Unknown;
    if (const std::uintmax_t Size = std::filesystem::file_size(InPath, Unknown); !Unknown)
        Bytes.reserve(static_cast<std::size_t>(Size));
    std::array<char, 16384> Block{};
    while (In.read(Block.data(), Block.size()) || In.gcount() > 0)
        Bytes.append(Block.data(), static_cast<std::size_t>(In.gcount()));
    if (In.bad())
        return std::nullopt;
    return Bytes;
}

} // namespace Engine
