#pragma once
// How the visual types appear in content: colours as "#RRGGBB" text, enums by name ("Box", "Plush").
// Include this in every .cpp file that describes or reads a field of these types, so that all of them see
// the same codecs. It pulls in the whole JSON library.

#include "engine/core/JsonFields.h"
#include "engine/core/NamedEnum.h"
#include "engine/visual/DrawList.h"
#include "engine/visual/Rgba.h"

#include <array>
#include <span>
#include <string_view>

namespace Engine
{

inline std::span<const std::string_view> EnumNames(EShape)
{
    static constexpr std::array<std::string_view, 7> Names = {"Box",  "Sphere", "Cylinder",  "Cone",
                                                              "Disc", "Quad",   "BlobShadow"};
    static_assert(Names.size() == static_cast<std::size_t>(EShape::Count));
    return Names;
}

inline std::span<const std::string_view> EnumNames(ESurface)
{
    static constexpr std::array<std::string_view, 7> Names = {"Plush", "Plastic", "Unlit",   "Transparent",
                                                              "Dead",  "Grey",    "Gradient"};
    static_assert(Names.size() == static_cast<std::size_t>(ESurface::Count));
    return Names;
}

template <>
struct JsonCodec<EShape> : NamedEnumCodec<EShape>
{
};

template <>
struct JsonCodec<ESurface> : NamedEnumCodec<ESurface>
{
};

template <>
struct JsonCodec<Rgba>
{
    static void Write(const Rgba& InValue, Json& OutJson) { OutJson = InValue.ToHex(); }
    static bool Read(const Json& InJson, Rgba& OutValue, JsonReader& InReader)
    {
        if (InJson.is_string())
        {
            const auto Parsed = Rgba::FromHex(InJson.get_ref<const std::string&>());
            if (!Parsed)
            {
                InReader.Error("expected a colour like \"#RRGGBB\" or \"#RRGGBBAA\"");
                return false;
            }
            OutValue = *Parsed;
            return true;
        }
        if (!InJson.is_array() || (InJson.size() != 3 && InJson.size() != 4))
            return Detail::WrongType(InJson, InReader, "a colour");
        Rgba Made;
        for (std::size_t I = 0; I < InJson.size(); ++I)
        {
            if (!InJson[I].is_number())
                return Detail::WrongType(InJson[I], InReader, "a number");
            Made[static_cast<int>(I)] = InJson[I].get<float>();
        }
        OutValue = Made;
        return true;
    }
};

/// Reads a whole content file of a described type strictly: unknown members and wrong types are errors
/// naming InFile and the path in it. Returns none when the text is not JSON or a field failed.
template <class T>
std::optional<T> ReadContent(std::string_view InText, const std::string& InFile, std::vector<std::string>& OutErrors)
{
    const Json Parsed = Json::parse(InText.begin(), InText.end(), nullptr, false);
    if (Parsed.is_discarded())
    {
        OutErrors.push_back(fmt::format("{}: the text is not JSON", InFile));
        return std::nullopt;
    }
    JsonReader Reader(InFile, true);
    T Made;
    const bool bOk = ReadJson(Parsed, Made, Reader);
    for (const std::string& E : Reader.ErrorList())
        OutErrors.push_back(E);
    if (!bOk)
        return std::nullopt;
    return Made;
}

} // namespace Engine
