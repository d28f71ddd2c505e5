#pragma once
// A path for a position tween: straight segments, or a Catmull-Rom curve through every point in full 3D.
// The path is walked at an even speed along its length, which is measured on InResolution samples per
// segment; the position itself always lies on the true curve. Built once when its tween starts; walking it
// allocates nothing.

#include <glm/vec3.hpp>

#include <span>
#include <vector>

namespace Engine
{

enum class EPath
{
    Linear,
    CatmullRom
};

class TweenPath
{
public:
    /// Through InStart and then each of InPoints, in order. Keeps the storage of an earlier build.
    void Build(const glm::vec3& InStart, std::span<const glm::vec3> InPoints, EPath InKind, int InResolution);
    void Clear();

    /// The point InShare of the way along the path's length; the share is clamped to [0, 1].
    glm::vec3 At(float InShare) const;
    float Length() const { return Lengths.empty() ? 0.0f : Lengths.back(); }

private:
    glm::vec3 OnSegment(std::size_t InSegment, float InT) const;

    std::vector<glm::vec3> Points;
    std::vector<float> Lengths; // along the samples, from the start
    EPath Kind = EPath::Linear;
    int Resolution = 1;
};

} // namespace Engine
