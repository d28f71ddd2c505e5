#pragma once
// Collects the error lines logged while it lives.

#include "engine/core/Log.h"

#include <string>
#include <vector>

namespace Testing
{

class LogCapture
{
public:
    LogCapture()
        : Id(Engine::Log::AddSink(
              [this](const Engine::LogLine& InLine)
              {
                  if (InLine.Level == Engine::ELogLevel::Error)
                      Errors.push_back(InLine.Text);
              }))
    {
    }
    ~LogCapture() { Engine::Log::RemoveSink(Id); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Errors;

private:
    int Id;
};

} // namespace Testing
