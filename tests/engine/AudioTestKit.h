#pragma once
// What the sound tests share: the shipped recipes under assets/sounds, read as "Sounds/<name>", and recipes
// written inline by a test under addresses of its own.

#include "engine/audio/SoundLibrary.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/core/Files.h"
#include "engine/core/JsonFields.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace AudioTestKit
{

inline std::optional<std::string> ReadShipped(const std::string& InName)
{
    return Engine::ReadWholeFile(std::filesystem::path(KELVARN_ASSETS) / "sounds" / (InName + ".json"));
}

/// "Sounds/S_Click" reads assets/sounds/S_Click.json; any other address is looked up in InInline.
inline Engine::SoundLibrary::FileReader Reader(std::map<std::string, std::string> InInline = {})
{
    return [Inline = std::move(InInline)](const std::string& InAddress) -> std::optional<std::string>
    {
        if (InAddress.starts_with("Sounds/"))
            return ReadShipped(InAddress.substr(7));
        const auto It = Inline.find(InAddress);
        return It == Inline.end() ? std::nullopt : std::optional<std::string>(It->second);
    };
}

inline Engine::SoundRecipe Parse(const std::string& InText)
{
    Engine::JsonReader Reader("test", true);
    std::optional<Engine::SoundRecipe> Recipe = Engine::SoundRecipe::Parse(InText, Reader);
    EXPECT_TRUE(Recipe) << Reader.FirstError();
    return Recipe.value_or(Engine::SoundRecipe{});
}

inline Engine::SoundRecipe Shipped(const std::string& InName)
{
    const std::optional<std::string> Text = ReadShipped(InName);
    EXPECT_TRUE(Text) << InName;
    return Parse(Text.value_or("{}"));
}

inline float PeakOf(const std::vector<std::int16_t>& InSamples)
{
    int Peak = 0;
    for (std::int16_t S : InSamples)
        Peak = std::max(Peak, std::abs(static_cast<int>(S)));
    return static_cast<float>(Peak) / 32767.0f;
}

} // namespace AudioTestKit
