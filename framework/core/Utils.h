#pragma once
// Shared helpers: random picks and texts of lists, component searches, range mapping, and opening the
// studio's web pages. Web addresses come from the settings; only http and https addresses are opened, by
// the device's shell service, never through a command line.

#include "engine/async/Task.h"
#include "engine/core/Random.h"
#include "engine/scene/Object.h"

#include <fmt/format.h>
#include <glm/vec2.hpp>

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Tamblo::Utils
{

namespace Detail
{
template <class T>
concept HasToString = requires(const T& InValue)
{
    {
        InValue.ToString()
        } -> std::convertible_to<std::string>;
};

template <class T>
concept Nullable = requires(const T& InValue)
{
    InValue == nullptr;
    *InValue;
};

template <class T>
std::string TextOf(const T& InValue)
{
    if constexpr (std::is_convertible_v<const T&, std::string_view>)
        return std::string(std::string_view(InValue));
    else if constexpr (Nullable<T>)
        return TextOf(*InValue);
    else if constexpr (HasToString<T>)
        return InValue.ToString();
    else
        return fmt::format("{}", InValue);
}
} // namespace Detail

/// A random element, or the empty value for an empty list.
template <class T>
T GetRandomFromList(const std::vector<T>& InList)
{
    if (InList.empty())
        return T{};
    return InList[static_cast<std::size_t>(Engine::Random::Game().Range(0, static_cast<int>(InList.size())))];
}

/// "( " then each element that is not none followed by a tab, then " )"; the empty text for an empty list.
template <class T>
std::string ListToString(const std::vector<T>& InList)
{
    if (InList.empty())
        return {};
    std::string Text = "( ";
    for (const T& Element : InList)
    {
        if constexpr (Detail::Nullable<T>)
            if (Element == nullptr)
                continue;
        Text += Detail::TextOf(Element);
        Text += '\t';
    }
    return Text + " )";
}

/// Appends the first T of InNode and of each of its descendants, active or not, depth first, a node before
/// its children.
template <class T>
void FindAllComponents(const Engine::Object* InNode, std::vector<T*>& OutFound)
{
    if (!InNode)
        return;
    if (T* Own = InNode->Find<T>())
        OutFound.push_back(Own);
    for (const Engine::Object* Child : InNode->Children())
        FindAllComponents(Child, OutFound);
}

/// Without line feeds, carriage returns and spaces.
std::string RemoveAllWhitespacesAndNewLines(std::string_view InText);
/// Each 16-bit character XORed with the low 16 bits of InKey; none for an empty text.
std::optional<std::u16string> XorEncryption(std::u16string_view InEncryptMe, int InKey);

bool InRange(int InValue, int InMinInclusive, int InMaxInclusive);
/// Maps InValue from [InAOld, InBOld] onto [InANew, InBNew], unclamped.
float Remap(float InValue, float InAOld, float InBOld, float InANew, float InBNew);
/// Maps InValue from [InFrom.x, InFrom.y] onto [InTo.x, InTo.y]; when clamped, not below InTo.x nor above InTo.y.
float Remap(float InValue, const glm::vec2& InFrom, const glm::vec2& InTo, bool bInClamped);

/// Keeps the screen awake while the game runs, and leaves the log on only in a development (not NDEBUG) build.
void SleepAndLogDisable();

/// Opens InUrl in the browser when it is an http or https address. The title is not used.
void OpenURL(std::string_view InUrl, std::string_view InPageTitle = {});
void OpenTermsAndPrivacyUrl();
/// The game's own page in the store, by the application's identifier.
void OpenGameStoreUrl();
void OpenSocialProfileUrl();

/// The address of the studio's configuration template.
inline constexpr std::string_view ConfigPrefabAddress = "Assets/_KWZ/Prefabs/General/Configs.prefab";
/// Instantiates the configuration template under InNode through the running world's catalogue, in the task
/// phase; logs "Unable to load Confgis!" when that fails or InNode is gone by then.
Engine::Task<> LoadConfigPrefab(Engine::Ref<Engine::Object> InNode);

} // namespace Tamblo::Utils
