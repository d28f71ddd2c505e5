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
    /// unreadable one, or one that is not an object, is always an error;
    /// members that are not texts are left out. False, with a log line, the
    /// same text in LastFault and nothing changed, on an error.
    bool Load(const std::filesystem::path& InPath, bool bInOptional = false);
    /// Reads an object from text over the values held; InSource names it in the log.
    bool LoadText(std::string_view InText, std::string_view InSource);
    /// What the last failed load found wrong, naming the file and, where it is one, the member.
    const std::string& LastFault() const { return Fault; }

    /// The text of a member, or none when it is missing or not a text.
    std::optional<std::string> GetString(std::string_view InName) const;
    /// Where the member's text was read from; empty when it is missing.
    std::string SourceOf(std::string_view InName) const;

    /// The settings of the running world, or none.
    static const Settings* Current();
    /// A non-empty text of the running world's settings; none, with an error line, when it is missing.
    static std::optional<std::string> Required(std::string_view InName);

private:
    bool Refuse(std::string InFault);

    /// A member's text and the file it was read from.
    struct Value
    {
        std::string Text;
        std::string Source;
    };
    Engine::OrderedMap<std::string, Value> Values;
    std::string Fault;
};

} // namespace Tamblo
