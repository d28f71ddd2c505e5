#pragma once
// Enumerations that content writes by name ("Box", "Plush", "Effects"). An enum takes part by offering
//     std::span<const std::string_view> EnumNames(E);
// in its own namespace (the names in the order of its values), and by specialising
//     template <> struct JsonCodec<E> : NamedEnumCodec<E> {};
// Include this only in .cpp files: it pulls in the whole JSON library.

#include "engine/core/JsonFields.h"

#include <span>
#include <string_view>

namespace Engine
{

/// An enum written by the names EnumNames gives for it, in the order of its values.
template <class E>
struct NamedEnumCodec
{
    static void Write(E InValue, Json& OutJson)
    {
        const auto Names = EnumNames(E{});
        const auto Index = static_cast<std::size_t>(InValue);
        OutJson = Index < Names.size() ? Json(std::string(Names[Index])) : Json(static_cast<std::int64_t>(Index));
    }
    static bool Read(const Json& InJson, E& OutValue, JsonReader& InReader)
    {
        const auto Names = EnumNames(E{});
        if (!InJson.is_string())
            return Detail::WrongType(InJson, InReader, "a name");
        const std::string& Text = InJson.get_ref<const std::string&>();
        for (std::size_t I = 0; I < Names.size(); ++I)
            if (Names[I] == Text)
            {
                OutValue = static_cast<E>(I);
                return true;
            }
        std::string Choices;
        for (std::string_view N : Names)
            Choices += fmt::format("{}{}", Choices.empty() ? "" : ", ", N);
        InReader.Error(fmt::format("unknown name \"{}\", expected one of {}", Text, Choices));
        return false;
    }
};

} // namespace Engine
