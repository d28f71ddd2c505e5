#pragma once
// The game's settings: one JSON object of named texts (addresses, keys, identifiers). The shipped
// assets/settings.json is read first; an optional settings.json in the data folder may then replace any of
// its members. Found as a world service. Values may be secret: nothing here logs one.

#include "engine/core/OrderedMap.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Tamblo
{

class Settings
{
public:
    /// The member of the record key's fixed part.
    static constexpr std::string_view RecordKeyPart = "RecordKeyPart";

    /// Reads the object in InPath over the values held. A missing file is an error unless bInOptional; an
    /// unreadable one is always an error. False, with a log line and nothing changed, on an error.
    bool Load(const std::filesystem::path& InPath, bool bInOptional = false);
    /// Reads an object from text over the values held; InSource names it in the log.
    bool LoadText(std::string_view InText, std::string_view InSource);

    /// The text of a member, or none when it is missing or not a text.
    std::optional<std::string> GetString(std::string_view InName) const;

    /// The settings of the running world, or none.
    static const Settings* Current();
    /// A non-empty text of the running world's settings; none, with an error line, when it is missing.
    static std::optional<std::string> Required(std::string_view InName);

private:
    Engine::OrderedMap<std::string, std::string> Texts;
};

} // namespace Tamblo
