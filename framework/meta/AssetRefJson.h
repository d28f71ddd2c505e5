#pragma once
// How data assets are read: an AssetRef field in content is its asset's address, and a whole asset file is
// read strictly. Include this only in the .cpp files that describe a type with such a field, or that parse an
// asset: it pulls in the whole JSON library.

#include "engine/core/JsonFields.h"
#include "engine/visual/VisualJson.h"
#include "framework/meta/AssetRef.h"

namespace Engine
{

template <class T>
struct JsonCodec<Tamblo::AssetRef<T>, void>
{
    static void Write(const Tamblo::AssetRef<T>& InValue, Json& OutJson)
    {
        OutJson = InValue.Address().empty() ? Json(nullptr) : Json(InValue.Address());
    }
    static bool Read(const Json& InJson, Tamblo::AssetRef<T>& OutValue, JsonReader& InReader)
    {
        if (InJson.is_null())
        {
            OutValue = {};
            return true;
        }
        if (!InJson.is_string())
            return Detail::WrongType(InJson, InReader, "an address");
        OutValue = Tamblo::AssetRef<T>::Load(InJson.get<std::string>());
        if (OutValue || OutValue.Address().empty())
            return true;
        InReader.Error(fmt::format("the asset \"{}\" cannot be read", OutValue.Address()));
        return false;
    }
};

} // namespace Engine

namespace Tamblo
{

/// Reads a whole asset of a described type strictly, then lets it build what it derives from its fields.
template <class T>
std::optional<T> ReadDataAsset(std::string_view InText, const std::string& InAddress,
                               std::vector<std::string>& OutErrors)
{
    std::optional<T> Made = Engine::ReadContent<T>(InText, InAddress, OutErrors);
    if constexpr (requires(T & InAsset) { InAsset.OnLoaded(); })
        if (Made)
            Made->OnLoaded();
    return Made;
}

} // namespace Tamblo
