/*
 * Writes each engine log line to a file that is kept within a size cap. The constructor registers
 * Write as a sink; Write formats the line, rotates the file when the line would not fit, and
 * appends. Format masks the secrets before it escapes line breaks and cuts the length, so a secret
 * is matched in its raw form and a cut cannot leave part of one showing.
 */
#include "platform/desktop/FileLogSink.h"

#include "platform/desktop/UtcText.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform
{
namespace
{
constexpr std::string_view Hidden = "[hidden]";
constexpr std::string_view CutMark = "...\n";

/// Cuts at most InMax bytes off the front of InText without splitting a UTF-8 sequence.
std::string_view CutUtf8(std::string_view InText, std::size_t InMax)
{
    if (InText.size() <= InMax)
        return InText;
    // InText[End] is the first byte left out. While it continues a sequence, the cut moves back to
    // that sequence's start: "ab" and a two-byte character, cut at 3, give "ab".
    std::size_t End = InMax;
    while (End > 0 && (static_cast<unsigned char>(InText[End]) & 0xC0) == 0x80)
        --End;
    return InText.substr(0, End);
}
} // namespace

FileLogSink::FileLogSink(const std::filesystem::path& InFolder, Engine::Device::Clock& InClock, std::size_t InCapBytes)
    : Path(InFolder / FileName), Clock(InClock), CapBytes(std::max<std::size_t>(InCapBytes, 64))
{
    EnsureOpen();
    SinkId = Engine::Log::AddSink([this](const Engine::LogLine& InLine) { Write(InLine); });
}

FileLogSink::~FileLogSink()
{
    // Unregistered before the file closes, so no line arrives for a closed descriptor.
    Engine::Log::RemoveSink(SinkId);
    if (Fd >= 0)
        close(Fd);
}

void FileLogSink::SetSecrets(std::vector<std::string> InSecrets)
{
    // An empty secret would match at every position while hiding nothing. The new list replaces
    // the old one whole.
    std::erase_if(InSecrets, [](const std::string& S) { return S.empty(); });
    Secrets = std::move(InSecrets);
}

std::string FileLogSink::Mask(std::string_view InText) const
{
    // Mark every byte covered by any occurrence first, so that overlapping secrets are hidden whole.
    std::vector<bool> bCovered(InText.size(), false);
    bool bAny = false;
    // Searching on from At + 1 also finds occurrences that overlap. With the secrets "abc" and
    // "cde", "xabcdey" becomes "x[hidden]y".
    for (const std::string& Secret : Secrets)
        for (std::size_t At = InText.find(Secret); At != std::string_view::npos; At = InText.find(Secret, At + 1))
        {
            std::fill_n(bCovered.begin() + static_cast<std::ptrdiff_t>(At), Secret.size(), true);
            bAny = true;
        }
    if (!bAny)
        return std::string(InText);
    std::string Result;
    for (std::size_t I = 0; I < InText.size(); ++I)
    {
        if (!bCovered[I])
            Result += InText[I];
        else if (I == 0 || !bCovered[I - 1])
            Result += Hidden;
    }
    return Result;
}

std::string FileLogSink::Format(const Engine::LogLine& InLine) const
{
    std::string Line =
        fmt::format("{} {:<7} ", IsoUtcMillis(Clock.UtcNowMicros()), Engine::Log::LevelName(InLine.Level));
    for (const char C : Mask(InLine.Text))
    {
        if (C == '\n')
            Line += "\\n";
        else if (C == '\r')
            Line += "\\r";
        else
            Line += C;
    }
    Line += '\n';
    // The mark's 4 bytes count too: with a cap of 64 at most 60 bytes of the line stay. The mark
    // brings back the line break that the cut removed.
    if (Line.size() > CapBytes)
        Line = std::string(CutUtf8(Line, CapBytes - CutMark.size())) + std::string(CutMark);
    return Line;
}

void FileLogSink::Write(const Engine::LogLine& InLine)
{
    const std::string Line = Format(InLine);
    // An empty file is not rotated. Format keeps a line within the cap, so it fits a fresh file.
    if (Fd >= 0 && Size > 0 && Size + Line.size() > CapBytes)
        Rotate();
    // A file that could not be opened is tried again with each line.
    const ssize_t Written = EnsureOpen() ? ::write(Fd, Line.data(), Line.size()) : -1;
    if (Written > 0)
        Size += static_cast<std::size_t>(Written);
    if (Written == static_cast<ssize_t>(Line.size()) || bReportedFailure)
        return;
    // The log cannot report its own failure to itself: say it once where someone may see it.
    bReportedFailure = true;
    std::fprintf(stderr, "The log %s cannot be written: %s\n", Path.c_str(), std::strerror(errno));
}

bool FileLogSink::EnsureOpen(bool bStartOver)
{
    if (Fd >= 0)
        return true;
    Fd = open(Path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | (bStartOver ? O_TRUNC : 0), 0600);
    if (Fd < 0)
        return false;
    struct stat Info
    {
    };
    // The file is opened for appending, so what earlier runs left in it counts towards the cap.
    Size = fstat(Fd, &Info) == 0 ? static_cast<std::size_t>(Info.st_size) : 0;
    return true;
}

void FileLogSink::Rotate()
{
    // Closed first so that EnsureOpen opens a new file. The rename replaces an earlier ".1", which
    // leaves one older log at most.
    close(Fd);
    Fd = -1;
    const std::filesystem::path Older(Path.string() + ".1");
    // Where the file cannot be renamed, it starts over rather than outgrow its cap.
    const bool bMoved = std::rename(Path.c_str(), Older.c_str()) == 0;
    EnsureOpen(!bMoved);
}

} // namespace Platform
