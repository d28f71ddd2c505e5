#pragma once
// Small operations on lists, items, texts, vectors and scene nodes that the whole game shares.
// - Lists: an index outside the list gives the element type's empty value (none, zero, (0, 0)), never a fault.
// - Randomness comes from the game's generator; integer ranges exclude their upper end.
// - Float results become ints only through Engine::RoundToInt and its kin.

#include "engine/core/Random.h"
#include "engine/scene/Object.h"
#include "framework/economy/Item.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class Camera;
}

namespace Tamblo::ExtensionMethods
{

/// The element at InIndex, or the empty value when InIndex is outside the list.
template <class T>
T GetSafe(const std::vector<T>& InList, int InIndex)
{
    if (InIndex < 0 || static_cast<std::size_t>(InIndex) >= InList.size())
        return T{};
    return InList[static_cast<std::size_t>(InIndex)];
}

template <class T, std::size_t N>
T GetSafe(const std::array<T, N>& InArray, int InIndex)
{
    if (InIndex < 0 || static_cast<std::size_t>(InIndex) >= N)
        return T{};
    return InArray[static_cast<std::size_t>(InIndex)];
}

template <class T>
bool IsNullOrEmpty(const std::vector<T>& InList)
{
    return InList.empty();
}

/// A random element, or the empty value for an empty list.
template <class T>
T Random(const std::vector<T>& InList)
{
    if (InList.empty())
        return T{};
    return InList[static_cast<std::size_t>(Engine::Random::Game().Range(0, static_cast<int>(InList.size())))];
}

/// A depth-first search, the node itself first, for the first node of exactly that name; none for an empty name.
Engine::Object* FindTransform(Engine::Object* InNode, std::string_view InName);

// Items.

/// Both have a kind and an id and they are the same, case-sensitively.
bool TypeUIDEqual(const Item& InI1, const Item& InI2);
/// The first element of the same kind and id as InOther, or none.
const Item* GetFirstWithTypeUID(const std::vector<Item>& InList, const Item& InOther);
Item* GetFirstWithTypeUID(std::vector<Item>& InList, const Item& InOther);
bool IsResource(const Item& InItem);
bool IsLootBox(const Item& InItem);

// Text.

bool NotNulAndEmpty(std::string_view InText);
/// InValue * 100 rounded down, as digits, and "%" when asked: 0.35 gives "35", 0.999 gives "99".
std::string ToPercent(float InValue, bool bAddSymbol);
/// Without line feeds, carriage returns and spaces.
std::string RemoveNewLinesAndSpaces(std::string_view InText);
/// The text with every backslash followed by InEscape turned into a line break (texts in data write "\\N").
std::string WithLineBreaks(std::string_view InText, char InEscape);

// Numbers and geometry.

/// A random integer from max(InValue - InDelta, 1) up to but excluding max(InValue + InDelta, 2).
int RandomNear(int InValue, int InDelta);
/// The point moved in x and y by a random point inside a circle of InRadius; z stays.
glm::vec3 NearInCircleRaidus(const glm::vec3& InPoint, float InRadius);
/// Distinct random integers from InMin up to but excluding InMax: empty when InAmount does not fit the
/// range; the whole range in order when it fills it; otherwise at most InAmount, from at most 100 draws,
/// in the order drawn.
std::vector<int> RndNums(int InMin, int InMax, int InAmount);
/// Turned counter-clockwise by InDegrees.
glm::vec2 Rotate(const glm::vec2& InVector, float InDegrees);
/// Degrees from +y towards +x, in [0, 360).
float Angle(const glm::vec2& InVector);

/// The point shows inside the camera's picture widened by the offsets, in pixels, strictly on every side.
/// A point behind the camera is never on screen.
bool IsOnScreen(const Engine::Camera& InCamera, const glm::vec3& InPoint, float InWidthOffset, float InHeightOffset);
/// Where the main camera shows the point on a canvas of InCanvasSize centred on the screen; (0, 0) without a
/// main camera.
glm::vec2 WorldToCanvasCoords(const glm::vec3& InPoint, const glm::vec2& InCanvasSize);

} // namespace Tamblo::ExtensionMethods
