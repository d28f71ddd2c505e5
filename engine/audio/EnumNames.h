#pragma once
// Enumerations that content writes by name ("Sine", "Effects"): a codec over a table of names in enum order.
// Include this only in .cpp files, after JsonFields.h.

#include "engine/core/JsonFields.h"

#include <array>
#include <string_view>

namespace Engine
{

template <class E, std::size_t N>
struct NamedEnumCodec
{
    const std::array<std::string_view, N>& Names;

    void Write(E InValue, Json& OutJson) const { OutJson = Names[static_cast<std::size_t>(InValue)]; }
    bool Read(const Json& InJson, E& OutValue, JsonReader& InReader) const
    {
        if (InJson.is_string())
            for (std::size_t I = 0; I < N; ++I)
                if (InJson.get<std::string>() == Names[I])
                {
                    OutValue = static_cast<E>(I);
                    return true;
                }
        std::string Expected = "one of";
        for (std::string_view Name : Names)
            Expected += fmt::format(" \"{}\"", Name);
        InReader.Error(fmt::format("expected {}", Expected));
        return false;
    }
};

} // namespace Engine
