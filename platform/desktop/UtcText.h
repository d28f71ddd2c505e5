#pragma once
// Wall-clock instants written as UTC text, for file names and log lines.

#include <cstdint>
#include <string>

namespace Platform
{

/// "20260601-120000": sorts as it reads and is safe in a file name.
std::string CompactUtc(std::int64_t InUtcMicros);
/// "2026-06-01T12:00:00.000Z".
std::string IsoUtcMillis(std::int64_t InUtcMicros);

} // namespace Platform
