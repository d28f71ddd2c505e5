/*
 * Implements the non-template helpers, which keep no state of their own. Item lookups go through
 * one shared comparison of kind and id, and the writable lookup reuses the read-only one. The
 * random helpers draw from the game's shared generator, so their draws advance a sequence that
 * other callers use too. The on-screen test takes its camera from the caller, while the canvas
 * helper finds the main camera of the running world itself.
 */
#include "framework/core/ExtensionMethods.h"

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/scene/World.h"
#include "framework/core/Constants.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace Tamblo::ExtensionMethods
{

Engine::Object* FindTransform(Engine::Object* InNode, std::string_view InName)
{
    if (!InNode || InName.empty())
        return nullptr;
    return InNode->FindDeep(InName);
}

bool TypeUIDEqual(const Item& InI1, const Item& InI2)
{
    // Testing one side of each field is enough, since equality carries the result to the other
    // side. Two items that both lack an id do not match.
    return !InI1.Type.empty() && !InI2.UID.empty() && InI1.Type == InI2.Type && InI1.UID == InI2.UID;
}

const Item* GetFirstWithTypeUID(const std::vector<Item>& InList, const Item& InOther)
{
    auto It = std::find_if(InList.begin(), InList.end(), [&](const Item& I) { return TypeUIDEqual(I, InOther); });
    // The pointer leads into the list itself, so growing the list or erasing from it can leave the
    // pointer dangling.
    return It == InList.end() ? nullptr : &*It;
}

Item* GetFirstWithTypeUID(std::vector<Item>& InList, const Item& InOther)
{
    // Without as_const this overload would call itself forever. Casting const away is allowed
    // because the list came in writable.
    return const_cast<Item*>(GetFirstWithTypeUID(std::as_const(InList), InOther));
}

bool IsResource(const Item& InItem)
{
    return InItem.Type == Constants::ItemTypes::Resource;
}

bool IsLootBox(const Item& InItem)
{
    return InItem.Type == Constants::ItemTypes::LootBox;
}

bool NotNulAndEmpty(std::string_view InText)
{
    return !InText.empty();
}

std::string ToPercent(float InValue, bool bAddSymbol)
{
    // The product is rounded to a 32-bit float before flooring: 0.35f lies just under 0.35, yet
    // times 100 it becomes exactly 35.
    const float Scaled = InValue * 100.0f;
    std::string Text = std::to_string(Engine::FloorToInt(Scaled));
    if (bAddSymbol)
        Text += '%';
    return Text;
}

std::string WithLineBreaks(std::string_view InText, char InEscape)
{
    std::string Out;
    Out.reserve(InText.size());
    for (std::size_t I = 0; I < InText.size(); ++I)
    {
        // The bound on I + 1 comes before the read, so a backslash at the very end is copied as
        // plain text.
        if (InText[I] == '\\' && I + 1 < InText.size() && InText[I + 1] == InEscape)
        {
            Out += '\n';
            // Steps over the escape character, which the line break has already replaced.
            ++I;
            continue;
        }
        Out += InText[I];
    }
    return Out;
}

std::string RemoveNewLinesAndSpaces(std::string_view InText)
{
    std::string Out;
    Out.reserve(InText.size());
    for (const char C : InText)
        if (C != '\n' && C != '\r' && C != ' ')
            Out += C;
    return Out;
}

int RandomNear(int InValue, int InDelta)
{
    // Saturating arithmetic keeps extreme inputs from wrapping. Value 10 with delta 3 draws from 7
    // to 12; value 1 with delta 5 draws from 1 to 5.
    const int Low = std::max(Engine::SaturatingSub(InValue, InDelta), 1);
    const int High = std::max(Engine::SaturatingAdd(InValue, InDelta), 2);
    return Engine::Random::Game().Range(Low, High);
}

glm::vec3 NearInCircleRaidus(const glm::vec3& InPoint, float InRadius)
{
    const glm::vec2 Offset = Engine::Random::Game().InsideUnitCircle() * InRadius;
    return {InPoint.x + Offset.x, InPoint.y + Offset.y, InPoint.z};
}

std::vector<int> RndNums(int InMin, int InMax, int InAmount)
{
    std::vector<int> Picked;
    // Taken in 64 bits because the distance between two ints may not fit in an int. An empty or
    // reversed range gives zero or less.
    const std::int64_t Span = static_cast<std::int64_t>(InMax) - InMin;
    if (Span <= 0 || InAmount > Span)
        return Picked;
    if (InAmount == Span)
    {
        for (std::int64_t V = InMin; V < InMax; ++V)
            Picked.push_back(static_cast<int>(V));
        return Picked;
    }
    // A repeated value uses up a draw too, so the cap keeps the loop finite but may leave fewer
    // than InAmount.
    for (int Draws = 0; Draws < 100 && static_cast<int>(Picked.size()) < InAmount; ++Draws)
    {
        const int V = Engine::Random::Game().Range(InMin, InMax);
        if (std::find(Picked.begin(), Picked.end(), V) == Picked.end())
            Picked.push_back(V);
    }
    return Picked;
}

glm::vec2 Rotate(const glm::vec2& InVector, float InDegrees)
{
    const float Radians = InDegrees * (std::numbers::pi_v<float> / 180.0f);
    const float Cos = std::cos(Radians);
    const float Sin = std::sin(Radians);
    return {InVector.x * Cos - InVector.y * Sin, InVector.x * Sin + InVector.y * Cos};
}

float Angle(const glm::vec2& InVector)
{
    // Passing x first measures from +y: (1, 0) gives 90, and (-1, 0) gives -90, which becomes 270.
    float Degrees = std::atan2(InVector.x, InVector.y) * (180.0f / std::numbers::pi_v<float>);
    if (InVector.x < 0.0f)
        Degrees += 360.0f;
    // A tiny negative x rounds up to a full turn.
    return Degrees >= 360.0f ? Degrees - 360.0f : Degrees;
}

bool IsOnScreen(const Engine::Camera& InCamera, const glm::vec3& InPoint, float InWidthOffset, float InHeightOffset)
{
    const glm::vec3 P = InCamera.WorldToScreen(InPoint);
    if (P.z <= 0.0f)
        return false;
    const glm::vec2 Size = InCamera.ViewportSize();
    return -InWidthOffset < P.x && P.x < Size.x + InWidthOffset && -InHeightOffset < P.y &&
           P.y < Size.y + InHeightOffset;
}

glm::vec2 WorldToCanvasCoords(const glm::vec3& InPoint, const glm::vec2& InCanvasSize)
{
    const Engine::World* W = Engine::World::Current();
    const Engine::Camera* Main = W ? Engine::Camera::Main(*W) : nullptr;
    if (!Main)
    {
        Engine::Log::Warning("There is no main camera to place a point on the canvas.");
        return {0.0f, 0.0f};
    }
    const glm::vec3 V = Main->WorldToViewport(InPoint);
    // The viewport's centre is 0.5, so 0.75 on a canvas 1000 wide lands at 250.
    return {InCanvasSize.x * (V.x - 0.5f), InCanvasSize.y * (V.y - 0.5f)};
}

} // namespace Tamblo::ExtensionMethods
