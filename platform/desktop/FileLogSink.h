#pragma once
// The log file: kelvarn.log in the data folder, one line per entry, "2026-06-01T12:00:00.000Z error   text".
// - The file stays under its cap: a line that would take it past the cap first moves it to kelvarn.log.1
//   (replacing the older one) and starts a new file; a single longer line is cut to the cap.
// - Secrets (keys, tokens) never reach the file: every occurrence of one is written as "[hidden]".
// - Line breaks inside an entry are written as \n, so that one entry stays one line.
// It is a sink of the engine's log from construction to destruction. Main thread only.

#include "engine/core/Log.h"
#include "engine/device/Clock.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace Platform
{

class FileLogSink
{
public:
    static constexpr const char* FileName = "kelvarn.log";
    static constexpr std::size_t DefaultCapBytes = std::size_t{1024} * 1024;

    /// Appends to the log in InFolder, which must be locked already; InClock stamps the lines.
    FileLogSink(const std::filesystem::path& InFolder, Engine::Device::Clock& InClock,
                std::size_t InCapBytes = DefaultCapBytes);
    ~FileLogSink();
    FileLogSink(const FileLogSink&) = delete;
    FileLogSink& operator=(const FileLogSink&) = delete;

    /// The texts to hide from now on (the settings' keys and tokens); empty ones are ignored.
    void SetSecrets(std::vector<std::string> InSecrets);

    void Write(const Engine::LogLine& InLine);

private:
    std::string Format(const Engine::LogLine& InLine) const;
    std::string Mask(std::string_view InText) const;
    bool EnsureOpen(bool bStartOver = false);
    void Rotate();

    std::filesystem::path Path;
    Engine::Device::Clock& Clock;
    std::size_t CapBytes;
    std::vector<std::string> Secrets;
    int Fd = -1;
    std::size_t Size = 0;
    int SinkId = 0;
    bool bReportedFailure = false;
};

} // namespace Platform
