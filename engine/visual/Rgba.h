#pragma once
// A colour with alpha, each channel from 0 to 1, as content writes it: "#RRGGBB", "#RRGGBBAA", or a list of
// three or four numbers. It is a glm::vec4 in every other respect.

#include <glm/common.hpp>
#include <glm/ext/vector_uint4_sized.hpp>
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
    /// Each channel from 0 to 255, rounded; a channel outside 0 to 1 takes the nearer end.
    glm::u8vec4 ToBytes() const { return glm::u8vec4(glm::clamp(glm::vec4(*this), 0.0f, 1.0f) * 255.0f + 0.5f); }
};

} // namespace Engine
