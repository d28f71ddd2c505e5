#pragma once
// How the animation enums appear in content: by name. Include this in every .cpp file that describes or
// reads them. It pulls in the whole JSON library.

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/visual/VisualJson.h"

namespace Engine
{

inline std::span<const std::string_view> EnumNames(EAnimatedProperty)
{
    static constexpr std::array<std::string_view, 3> Names = {"Position", "Rotation", "Scale"};
    return Names;
}

inline std::span<const std::string_view> EnumNames(EKeyBlend)
{
    static constexpr std::array<std::string_view, 3> Names = {"Linear", "Smooth", "Step"};
    return Names;
}

inline std::span<const std::string_view> EnumNames(EParameterType)
{
    static constexpr std::array<std::string_view, 2> Names = {"Int", "Trigger"};
    return Names;
}

inline std::span<const std::string_view> EnumNames(ECompare)
{
    static constexpr std::array<std::string_view, 4> Names = {"Equals", "NotEquals", "Greater", "Less"};
    return Names;
}

template <>
struct JsonCodec<EAnimatedProperty> : NamedEnumCodec<EAnimatedProperty>
{
};

template <>
struct JsonCodec<EKeyBlend> : NamedEnumCodec<EKeyBlend>
{
};

template <>
struct JsonCodec<EParameterType> : NamedEnumCodec<EParameterType>
{
};

template <>
struct JsonCodec<ECompare> : NamedEnumCodec<ECompare>
{
};

} // namespace Engine
