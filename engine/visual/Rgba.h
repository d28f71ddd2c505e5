#pragma once
// A colour with alpha, each channel from 0 to 1, as content writes it: "#RRGGBB", "#RRGGBBAA", or a list of
// three or four numbers. It is a glm::vec4 in every other respect.

#include <glm/vec4.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace Engine
{

struct Rgba : glm::vec4
{
    constexpr Rgba() : glm::vec4(1.0f) {}
    constexpr Rgba(float InR, float InG, float InB, float InA = 1.0f) : glm::vec4(InR, InG, InB, InA) {}
    constexpr Rgba(const glm::vec4& InValue) : glm::vec4(InValue) {}

    /// "#RRGGBB" or "#RRGGBBAA"; none for anything else.
    static std::optional<Rgba> FromHex(std::string_view InText);
    /// "#RRGGBB" when opaque, else "#RRGGBBAA".
    std::string ToHex() const;
};

} // namespace Engine
