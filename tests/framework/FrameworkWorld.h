#pragma once
// A running world for framework tests: the stored world with the settings from a fixture file.

#include "StoredWorld.h"

#include <filesystem>

namespace TambloTest
{

inline std::filesystem::path FixturePath(const char* InName)
{
    return std::filesystem::path(__FILE__).parent_path() / "fixtures" / InName;
}

class FrameworkWorld : public Testing::StoredWorld
{
protected:
    std::filesystem::path SettingsFile() const override { return FixturePath("settings.json"); }
};

} // namespace TambloTest
