#pragma once
// Reading the game's built-in text resources: the files the asset catalogue lists under a resource name
// ("Locale_en"), through the running world's catalogue.

#include "engine/core/Json.h"
#include "engine/core/Log.h"

#include <optional>
#include <string>

namespace Tamblo
{

class SaveLoadData
{
public:
    /// The resource's text; none when the catalogue does not list it or it cannot be read.
    static std::optional<std::string> LoadTextFileFromRes(const std::string& InFileName);

    /// The resource read as a T; none when it is missing or empty, and none with an error line when it is not
    /// JSON of that type. T's .cpp instantiates Engine::FromJsonText<T>.
    template <class T>
    static std::optional<T> LoadObjectFromJSONRes(const std::string& InFileName)
    {
        const std::optional<std::string> Text = LoadTextFileFromRes(InFileName);
        if (!Text || Text->empty())
            return std::nullopt;
        T Value{};
        if (const std::optional<std::string> Failure = Engine::FromJsonText(*Text, Value))
        {
            Engine::Log::Error(InFileName + ": " + *Failure);
            return std::nullopt;
        }
        return Value;
    }
};

} // namespace Tamblo
