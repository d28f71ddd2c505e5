#pragma once
// The log. Three levels; every line goes to the installed sinks (the platform's log file, a test's capture).
// A line may name the object it is about, which is written after the text as its path in the tree.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace Engine
{
class Object;

enum class ELogLevel
{
    Error,
    Warning,
    Info
};

struct LogLine
{
    ELogLevel Level = ELogLevel::Info;
    std::string Text;
};

namespace Log
{
using Sink = std::function<void(const LogLine&)>;

/// Adds a sink for every later line; returns an id for RemoveSink.
int AddSink(Sink InSink);
void RemoveSink(int InId);

/// While the log is off, lines go nowhere, not even to standard error. It is on from the start.
void SetEnabled(bool bInEnabled);
bool IsEnabled();

void Write(ELogLevel InLevel, std::string_view InText, const Object* InContext = nullptr);

inline void Error(std::string_view InText, const Object* InContext = nullptr)
{
    Write(ELogLevel::Error, InText, InContext);
}
inline void Warning(std::string_view InText, const Object* InContext = nullptr)
{
    Write(ELogLevel::Warning, InText, InContext);
}
inline void Info(std::string_view InText, const Object* InContext = nullptr)
{
    Write(ELogLevel::Info, InText, InContext);
}

std::string_view LevelName(ELogLevel InLevel);
} // namespace Log

} // namespace Engine
