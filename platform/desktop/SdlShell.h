#pragma once
// Opens addresses in the user's browser through SDL, which starts the system's opener directly, never through
// a command line. Only http, https and file addresses are opened.

#include "engine/device/System.h"

namespace Platform
{

class SdlShell final : public Engine::Device::Shell
{
public:
    bool OpenUrl(const std::string& InUrl) override;
};

} // namespace Platform
