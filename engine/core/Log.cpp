/*
 * Adds the context path to each line and passes it to the sinks in the order they were added, or
 * to standard error when there are none. The sink list, id counter and on/off switch are shared by
 * all callers in the process.
 */
#include "engine/core/Log.h"

#include "engine/scene/Object.h"

#include <cstdio>
#include <vector>

namespace Engine::Log
{
namespace
{
struct SinkEntry
{
    int Id;
    Sink Callback;
};

std::vector<SinkEntry>& Sinks()
{
    // Built on first use, so a static initialiser elsewhere can already add a sink.
    static std::vector<SinkEntry> Instance;
    return Instance;
}

int NextId = 1;
bool bEnabled = true;
} // namespace

void SetEnabled(bool bInEnabled)
{
    bEnabled = bInEnabled;
}

bool IsEnabled()
{
    return bEnabled;
}

int AddSink(Sink InSink)
{
    Sinks().push_back({NextId, std::move(InSink)});
    return NextId++;
}

void RemoveSink(int InId)
{
    // An unknown id removes nothing.
    std::erase_if(Sinks(), [InId](const SinkEntry& E) { return E.Id == InId; });
}

void Write(ELogLevel InLevel, std::string_view InText, const Object* InContext)
{
    if (!bEnabled)
        return;
    LogLine Line{InLevel, std::string(InText)};
    if (InContext)
        Line.Text += fmt::format(" [{}]", InContext->Path());
    if (Sinks().empty())
    {
        // data() is enough for %s because LevelName returns only string literals, which end in a
        // null.
        std::fprintf(stderr, "%s: %s\n", LevelName(InLevel).data(), Line.Text.c_str());
        return;
    }
    // A sink may add or remove sinks; walk a copy.
    const std::vector<SinkEntry> Snapshot = Sinks();
    // A sink removed during this walk still gets this line; one added starts with the next.
    for (const SinkEntry& E : Snapshot)
        E.Callback(Line);
}

std::string_view LevelName(ELogLevel InLevel)
{
    switch (InLevel)
    {
    case ELogLevel::Error:
        return "error";
    case ELogLevel::Warning:
        return "warning";
    case ELogLevel::Info:
        return "info";
    }
    return "info";
}

} // namespace Engine::Log
