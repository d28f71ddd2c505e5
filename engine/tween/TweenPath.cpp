/*
 * Turns a list of points into a route that can be walked at an even speed. Build measures the
 * route once, as a table of running lengths over small steps; At looks a distance up in that table
 * and hands the matching segment and parameter to OnSegment. Before a Build, or after Clear, At
 * gives the origin.
 */
#include "engine/tween/TweenPath.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace Engine
{

void TweenPath::Build(const glm::vec3& InStart, std::span<const glm::vec3> InPoints, EPath InKind, int InResolution)
{
    Points.clear();
    Points.push_back(InStart);
    Points.insert(Points.end(), InPoints.begin(), InPoints.end());
    Kind = InKind;
    Resolution = InKind == EPath::Linear ? 1 : std::max(1, InResolution);

    // One entry per sample plus the leading zero: 3 segments of 10 steps give 31 entries, and
    // entry 23 lies 3 steps into segment 2.
    Lengths.clear();
    Lengths.push_back(0.0f);
    glm::vec3 Previous = InStart;
    for (std::size_t S = 0; S + 1 < Points.size(); ++S)
        for (int J = 1; J <= Resolution; ++J)
        {
            const glm::vec3 Sample = OnSegment(S, static_cast<float>(J) / static_cast<float>(Resolution));
            Lengths.push_back(Lengths.back() + glm::distance(Previous, Sample));
            Previous = Sample;
        }
}

void TweenPath::Clear()
{
    Points.clear();
    Lengths.clear();
}

glm::vec3 TweenPath::OnSegment(std::size_t InSegment, float InT) const
{
    const glm::vec3& P1 = Points[InSegment];
    const glm::vec3& P2 = Points[InSegment + 1];
    if (Kind == EPath::Linear)
        return P1 + (P2 - P1) * InT;
    // The ends are continued by reflection, so the curve leaves the first point heading for the second.
    const glm::vec3 P0 = InSegment > 0 ? Points[InSegment - 1] : 2.0f * P1 - P2;
    const glm::vec3 P3 = InSegment + 2 < Points.size() ? Points[InSegment + 2] : 2.0f * P2 - P1;
    const float T2 = InT * InT;
    const float T3 = T2 * InT;
    return 0.5f * (2.0f * P1 + (P2 - P0) * InT + (2.0f * P0 - 5.0f * P1 + 4.0f * P2 - P3) * T2 +
                   (3.0f * P1 - P0 - 3.0f * P2 + P3) * T3);
}

glm::vec3 TweenPath::At(float InShare) const
{
    if (Points.empty())
        return glm::vec3(0.0f);
    const float Total = Length();
    // Written as a negation so that a NaN share lands on the first point as well.
    if (Points.size() == 1 || Total <= 0.0f || !(InShare > 0.0f))
        return Points.front();
    if (InShare >= 1.0f)
        return Points.back();

    // The sample span that holds this distance, then the curve parameter inside it.
    const float Distance = InShare * Total;
    // For Lengths 0, 3, 7 and a Distance of 3.5 this finds the 7, so Sample is 1 and Within is 0.5
    // / 4 = 0.125.
    const auto Above = std::upper_bound(Lengths.begin(), Lengths.end(), Distance);
    const std::size_t Sample = static_cast<std::size_t>(std::max<std::ptrdiff_t>(Above - Lengths.begin() - 1, 0));
    const float SpanStart = Lengths[Sample];
    const float SpanLength = Lengths[std::min(Sample + 1, Lengths.size() - 1)] - SpanStart;
    const float Within = SpanLength > 0.0f ? (Distance - SpanStart) / SpanLength : 0.0f;
    // Capped at the last segment, because OnSegment also reads the point after the one it is
    // given.
    const std::size_t Segment = std::min(Sample / static_cast<std::size_t>(Resolution), Points.size() - 2);
    const float Step = static_cast<float>(Sample - Segment * static_cast<std::size_t>(Resolution));
    return OnSegment(Segment, std::min((Step + Within) / static_cast<float>(Resolution), 1.0f));
}

} // namespace Engine
