/*
 * The object registers itself as a log sink for its lifetime, and the queries scan the lines
 * stored so far, so a count can grow between two calls.
 */
#pragma once
// Collects the lines logged while it lives: every line, and the texts of the error lines on their own.

#include "engine/core/Log.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Testing
{

class LogCapture
{
public:
    // The sink captures this, so the object must stay at one address while it is registered; that
    // is why copying is deleted.
    LogCapture()
        : Id(Engine::Log::AddSink(
              [this](const Engine::LogLine& InLine)
              {
                  Lines.push_back(InLine);
                  if (InLine.Level == Engine::ELogLevel::Error)
                      Errors.push_back(InLine.Text);
              }))
    {
    }
    // Without the removal the log would keep a callback into a destroyed object.
    ~LogCapture() { Engine::Log::RemoveSink(Id); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int Count(Engine::ELogLevel InLevel) const
    {
        return static_cast<int>(
            std::count_if(Lines.begin(), Lines.end(), [&](const Engine::LogLine& L) { return L.Level == InLevel; }));
    }
    bool Contains(const std::string& InText) const
    {
        return std::any_of(Lines.begin(), Lines.end(),
                           [&](const Engine::LogLine& L) { return L.Text.find(InText) != std::string::npos; });
    }

    std::vector<Engine::LogLine> Lines;
    std::vector<std::string> Errors;

private:
    int Id;
};

} // namespace Testing
