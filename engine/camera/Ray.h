#pragma once
// A half-line in world space, as the pointer casts it from the camera into the scene.

#include <glm/vec3.hpp>

#include <cmath>
#include <optional>

namespace Engine
{

struct Ray
{
    glm::vec3 Origin{0.0f};
    /// Unit length.
    glm::vec3 Direction{0.0f, 1.0f, 0.0f};

    glm::vec3 At(float InDistance) const { return Origin + Direction * InDistance; }

    /// Where the ray meets the ground (z = 0), or none when it runs parallel to it or away from it.
    std::optional<glm::vec3> GroundPoint() const
    {
        // Nearly parallel rays would meet the ground beyond any view; they count as missing it.
        if (std::abs(Direction.z) < 1e-6f)
            return std::nullopt;
        const float Distance = -Origin.z / Direction.z;
        if (Distance < 0.0f)
            return std::nullopt;
        glm::vec3 Point = At(Distance);
        Point.z = 0.0f;
        return Point;
    }
};

} // namespace Engine
