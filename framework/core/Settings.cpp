/*
 * Reads named texts from JSON into one ordered map and hands them out by name. Each load writes
 * over the values already held, so the order of loads decides which source wins. Failed loads all
 * leave through one function that records and logs the fault. The static lookups go through the
 * settings service of the running world.
 */
#include "framework/core/Settings.h"

#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <nlohmann/json.hpp>

namespace Tamblo
{

bool Settings::Load(const std::filesystem::path& InPath, bool bInOptional)
{
    const std::optional<std::string> Text = Engine::ReadWholeFile(InPath);
    if (!Text)
    {
        // Only an absent file is excused; one that exists but cannot be read still falls through
        // to the error.
        if (bInOptional && !std::filesystem::exists(InPath))
            return true;
        return Refuse(fmt::format("Unable to read the settings in {}", InPath.string()));
    }
    return LoadText(*Text, InPath.string());
}

bool Settings::LoadText(std::string_view InText, std::string_view InSource)
{
    // Parsing with exceptions off yields a discarded value for malformed text, which the next
    // check turns into a refusal before any member is stored.
    const Engine::Json Parsed = Engine::Json::parse(InText.begin(), InText.end(), nullptr, false);
    if (Parsed.is_discarded() || !Parsed.is_object())
        return Refuse(fmt::format("The settings in {} are not a JSON object", InSource));
    for (auto It = Parsed.begin(); It != Parsed.end(); ++It)
        if (It->is_string())
        {
            Values.Set(It.key(), Value{It->get<std::string>(), std::string(InSource)});
        }
    return true;
}

bool Settings::Refuse(std::string InFault)
{
    // The text stays until the next failure, as a successful load does not clear it.
    Fault = std::move(InFault);
    Engine::Log::Error(Fault);
    return false;
}

std::string Settings::SourceOf(std::string_view InName) const
{
    const Value* Found = Values.Find(InName);
    return Found ? Found->Source : std::string();
}

std::optional<std::string> Settings::GetString(std::string_view InName) const
{
    const Value* Found = Values.Find(InName);
    return Found ? std::optional<std::string>(Found->Text) : std::nullopt;
}

const Settings* Settings::Current()
{
    const Engine::World* W = Engine::World::Current();
    return W ? W->Service<Settings>() : nullptr;
}

std::optional<std::string> Settings::Required(std::string_view InName)
{
    const Settings* Held = Current();
    std::optional<std::string> Value = Held ? Held->GetString(InName) : std::nullopt;
    // An empty text counts as missing, so a returned value is never empty. The log names the
    // setting, not its content.
    if (!Value || Value->empty())
    {
        Engine::Log::Error(fmt::format("The setting {} is missing.", InName));
        return std::nullopt;
    }
    return Value;
}

} // namespace Tamblo
