/*
 * Instantiates the JSON text writer and reader for int, float, bool, std::string and DateTime, so
 * that code including only the light Json.h can link to them without compiling the JSON library's
 * templates itself.
 */
#include "engine/core/JsonFields.h"

// The plain values that records hold on their own.
namespace Engine
{
template std::string ToJsonText(const int&);
template std::string ToJsonText(const float&);
template std::string ToJsonText(const bool&);
template std::string ToJsonText(const std::string&);
template std::string ToJsonText(const DateTime&);
template std::optional<std::string> FromJsonText(std::string_view, int&);
template std::optional<std::string> FromJsonText(std::string_view, float&);
template std::optional<std::string> FromJsonText(std::string_view, bool&);
template std::optional<std::string> FromJsonText(std::string_view, std::string&);
template std::optional<std::string> FromJsonText(std::string_view, DateTime&);
} // namespace Engine
